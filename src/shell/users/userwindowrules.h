#pragma once

#include <QStringView>

// What the users-and-rights window lets whom do. U is the logged-in user, R the user of the
// selected row; user 1 is the owner. A read-only window (other windows are open) changes no
// user data, but a password may still be set.
namespace UserWindowRules {

inline constexpr int OwnerUserNo = 1;
// The user table holds at most so many users.
inline constexpr int MaxUsers = 100;

struct TControls
{
    bool New = false;          // "Új"
    bool Modify = false;       // "Módosít"
    bool Password = false;     // "Jelszó"
    bool StoreRights = false;  // "Tárol" on the rights page
    bool RightBoxes = false;   // every right check box

    bool operator==(const TControls &) const = default;
};

TControls Controls(int loggedInUser, int rowUser, bool readOnly, int userCount);

// A right check box: its tab, component name, right code and caption.
struct TRightBox
{
    QStringView Tab;
    QStringView Name;
    int Right;
    QStringView Caption;
};

inline constexpr TRightBox RightBoxes[] = {
    {u"Általános", u"CB101", 301, u"Felhasználók és jogok menüpont"},
    {u"Általános", u"CB111", 311, u"Évnyitás menüpont"},
    {u"Általános", u"CB112", 312, u"Vezérlő rekord menüpont"},
    {u"Általános", u"CB113", 313, u"Általános paraméterek menüpont"},
    {u"Általános", u"CB131", 341, u"Könyvelés menüpont"},
    {u"Általános", u"CB132", 344, u"Számviteli zárás menüpont"},
    {u"Általános", u"CB343", 343, u"Nyitó értékek könyvelése menüpont"},
    {u"Általános", u"CB133", 345, u"Számviteli nyitás menüpont"},
    {u"Törzsek", u"CB122", 322, u"Késedelmi kamat menüpont"},
    {u"Törzsek", u"CB123", 323, u"ÁFA százalékok menüpont"},
    {u"Törzsek", u"CB124", 324, u"Főkönyvi törzs menüpont"},
    {u"Törzsek", u"CB125", 325, u"Munkaszám menüpont"},
    {u"Törzsek", u"CB126", 330, u"Adótábla menüpont"},
    {u"Törzsek", u"CB127", 327, u"Partnerek menüpont"},
    {u"Törzsek", u"CB128", 328, u"Cégadat menüpont"},
    {u"Törzsek", u"CB129", 329, u"Automata kontírkód menüpont"},
    {u"Listák", u"CB141", 351, u"Havi összesítő"},
    {u"Listák", u"CB142", 352, u"ÁFA nyilvántartás"},
    {u"Listák", u"CB143", 353, u"ÁFA analitika"},
    {u"Listák", u"CB144", 354, u"Bolti kiskereskedelmi ÁFA"},
    {u"Listák", u"CB145", 355, u"Gazdasági események"},
    {u"Listák", u"CB146", 356, u"Költségvetési kapcsolat"},
    {u"Listák", u"CB147", 357, u"Rendezett, rendezetlen számlák"},
    {u"Listák", u"CB148", 358, u"Folyószámla bizonylatszám szerint"},
    {u"Listák", u"CB149", 359, u"Bank, pénztár analitika"},
    {u"Listák", u"CB150", 360, u"Vevő, szállító archívból vagy ÁFA analitikából"},
    {u"Listák", u"CB151", 362, u"Munkaszámos gyűjtések"},
    {u"Listák", u"CB152", 363, u"Karton teljes évre"},
    {u"Listák", u"CB156", 364, u"Táblázatok menüpont"},
    {u"Listák", u"CB160", 370, u"Grafikus kimutatások menüpont"},
    {u"Listák", u"CB157", 365, u"Adatrögzítési statisztika"},
    {u"Tools", u"CB170", 371, u"Archív adatok karbantartása menüpont"},
    {u"Tools", u"CB172", 372, u"Rendezetté vált számlák kipontozása menüpont"},
    {u"Tools", u"CB173", 373, u"Archív és főkönyvi törzs egyeztetése menüpont"},
    {u"Tools", u"CB174", 374, u"Indexelés menüpont"},
    {u"Tools", u"CB175", 375, u"Archív adatok épségének ellenőrzése menü"},
    {u"Tools", u"CB171", 377, u"É&vnyitáshoz paraméter állomány előállítása"},
};

} // namespace UserWindowRules
