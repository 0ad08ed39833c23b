/*
 * Turns a message number into its text and fills the text's placeholders. The numbered rows are
 * checked and spread at compile time into an array indexed by number, so GetMessageText is a
 * single lookup, and an out-of-range or unused number gives an empty string. FormatMessageText
 * works on any text, from the table or not, and FormatMessage joins the two: look up, then fill.
 * MessageCount from the header must cover the highest number in the table, or the static_assert
 * stops the build.
 */
#include "database/context/messages.h"

#include <array>

namespace {

// One row of the table: the number callers use and its UTF-16 text, a null-terminated literal that
// the array built below points to.
struct MessageEntry
{
    // The key that callers and IMessageService pass; the rows must be unique and ascending, as
    // checked below.
    quint16 number;
    const char16_t *text;
};

// The texts by number; the numbers missing here are unused and read as empty.
constexpr MessageEntry Entries[] = {
    {1, u"A sor nem törölhető, mert már volt használva!"},
    {2, u"A sor nem módosítható!"},
    {3, u"Ez a munkaszám már létezik!"},
    {4, u"Végzetes hiba!"},
    {5, u"A sor nem törölhető!"},
    {6, u"A főkönyvi szám ismeretlen!"},
    {7, u"A munkaszám kitöltése kötelező!"},
    {8, u"A módosítás hatással van az eddigi adatokra.\r\nKíván módosítani?"},
    {9, u"Összesítő főkönyvi számot nem lehet megadni!"},
    {10, u"Nincs módosítandó adat!"},
    {11, u"A nyomtató nem működik megfelelően!"},
    {12, u"Az alábbi tábla nem olvasható: "},
    {13, u"Nem tudtam az oszlopok fejlécét beolvasni!"},
    {14, u"Biztosan törölni akarja a sort?"},
    {15, u"Az évnek nagyobbnak kell lenni 0-nál!"},
    {16, u"Ezt az évet már megnyitotta!"},
    {17, u"Nincs HTML fájlnév megadva!"},
    {18, u"A táblázat sorait nem sikerült kiértékelni!"},
    {19, u"Hibás záródátum !"},
    {20, u"Figyelem! Olyan veszélyes műveletet indított el, ami a szervízcsomag\r\n"
         u"része és felhasználó nem használhatja. Ha folytatja, az aktuális tétel\r\n"
         u"törlésre kerül. Folytatás?"},
    {21, u"Biztos törölni kívánja?"},
    {22, u"Erre a dátumra már van bejegyzett adat!"},
    {23, u"Létező adat!"},
    {24, u"Nem pénztár(bank) számlaszámot adott meg!"},
    {25, u"Hibás hónap!"},
    {26, u"A megadott hónapnak nem megefelelő a napszáma!"},
    {27, u"Nem létező munkaszámot adott meg!"},
    {28, u"Az ÁFA teljesítés dátuma nem egyezik a könyvelés dátumával!\r\nElfogadja?"},
    {29, u"Nem létező automata kontírkódot adott meg!"},
    {30, u"Ismeretlen vagy összesítő főkönyvi szám \r\naz automata kontírkódban!"},
    {31, u"Vevő és szállító kiegyenlítése esetén a partnetörzsből kell választania!"},
    {32, u"Vevő és szállító kiegyenlítése esetén a hívatkozási számot töltse ki!"},
    {33, u"A megnevezés mező kitöltése kötelező!"},
    {34, u"A partner mező kitöltése kötelező!"},
    {35, u"A devizanem (röv.) mező kitöltése kötelező!"},
    {36, u"Adja meg a bank röviditett nevét!"},
    {37, u"Nulla értéket kíván lekönyvelni?!"},
    {38, u"Pénztár - bank számlaszám hiány!"},
    {39, u"A főkönyvi számok kitöltése kötelező!"},
    {40, u"Az esedékesség keltét töltse ki!"},
    {41, u"A lista nem futtatható!"},
    {42, u"Hibás időintervallum kezdet!"},
    {43, u"Hibás időintervallum befejezés!"},
    {44, u"Hibás főkönyvi szám!"},
    {45, u"Nem létező kivonat!"},
    {46, u"Hibás munkaszám!"},
    {47, u"Nincs adat!"},
    {48, u"Nincs kijelölt eszköz!"},
    {49, u"Az értéket növelő és csökkentő oldal nem egyezhet meg!"},
    {50, u"Hibás nyomtató vezérlő kifejezés!"},
    {51, u"(Bruttó - Alap) nem egyezik az ÁFA értékkel!"},
    {52, u"Adja meg az árfolyam típusát!"},
    {53, u"Azonos számlaszámok!"},
    {54, u"Hibás dátum!"},
    {55, u"Nem létező ÁFA százalékot adott meg!"},
    {56, u"Nem töltötte ki az 'Áfa analitikába (N)em \r\n"
         u"(A)lapra Á(F)ára / ÁFA T/K jell.' mezőt !"},
    {57, u"Adja meg az ÁFA jellegét!"},
    {58, u"A partner nem szerepel a partnertörzsben!"},
    {59, u"Nem létező befektetett eszköz számot adott meg!"},
    {60, u"A partner vagy megnevezés mezők kitöltése kötelező!"},
    {61, u"Adja meg a bizonylatszámot vagy a pénztárbizonylatszámot!"},
    {62, u"Adja meg a bizonylatszámot!"},
    {63, u"Adja meg az ÁFA telj. dátumát!"},
    {64, u"A befektetett eszközszám mező kitöltése kötelező!"},
    {65, u"Adja meg a mozgásnemet!"},
    {66, u"Adja meg a könyvelés dátumát!"},
    {67, u"Nem létező hivatkozási számot adott meg!"},
    {68, u"Létező devizanem!"},
    {69, u"Létező bankot adott meg!"},
    {70, u"Dátum hiány!"},
    {71, u"Létező dátumot adott meg!"},
    {72, u"Hibás adatok!"},
    {73, u"Létező automata kontírkódot adott meg!"},
    {74, u"Az automata kontírkód kitöltése kötelező!"},
    {75, u"A főkönyvi szám kitöltése kötelező!"},
    {76, u"Létező befektetett eszközszámot adott meg!"},
    {77, u"A partnernév kitöltése kötelező!"},
    {78, u"A vezérlőrekordban beállitott jelző alapján a megadott\r\n"
         u"hónapra nem lehet könyvelni!\r\n"
         u"Módosítsa a beállitást vagy adjon meg új hónapot!"},
    {80, u"Nincs megnyitott év!"},
    {81, u"Sikertelen állomány megnyitás!"},
    {82, u"Az ellenszámla nem létezik!"},
    {83, u"Az ÁFA ellenszámla nem létezik!"},
    {84, u"A név kitöltése kötelező!"},
    {85, u"Főkönyvi szám üres!"},
    {86, u"Ellenszámla üres!"},
    {87, u"Bruttó érték 0!"},
    {88, u"Az eszköz nem létezik!"},
    {89, u"A Tartozik vagy a Követel, csak vevő főkönyvi szám lehet!"},
    {90, u"A Tartozik vagy a Követel,  csak szállitó főkönyvi szám lehet!"},
    {91, u"A Tartozik vagy a Követel, csak vevő vagy \r\nszállitó főkönyvi szám lehet!"},
    {92, u"A vezérlő adatok nem módosíthatók, mert nincs minden ablak \r\n"
         u"bezárva vagy más felhasználó már módosítja őket!"},
    {93, u"Az adatok nem módosíthatók, mert nincs minden ablak \r\n"
         u"bezárva vagy más felhasználó már módosítja őket!"},
    {94, u"A jogok nem módosíthatók, mert nincs minden ablak \r\n"
         u"bezárva vagy más felhasználó már módosítja őket!"},
    {95, u"Végzetes hiba vagy foglalt a főkönyvi törzs!"},
    {96, u"Táblák nem léteznek!"},
    {97, u"Zárómérleg számlaszáma nem létezik!"},
    {98, u"Zárómérleg számlaszáma összesítő számlaszám!"},
    {99, u"Adózott eredmény számlaszáma nem létezik!"},
    {100, u"Adózott eredmény számlaszáma összesítő számlaszám!"},
    {101, u"Mérleg szerinti eredmény számlaszáma nem létezik!"},
    {102, u"Mérleg szerinti eredmény számlaszáma összesítő számlaszám!"},
    {103, u"Már volt zárás!"},
    {104, u"Nyitómérleg számlaszáma nem létezik!"},
    {105, u"Nyitómérleg számlaszáma összesítő számlaszám!"},
    {106, u"Előző évi eredményszámla számlaszáma nem létezik!"},
    {107, u"Előző évi eredményszámla számlaszáma összesítő számlaszám!"},
    {108, u"Előző évi zárómérleg számlaszáma nem létezik!"},
    {109, u"Előző évi zárómérleg számlaszáma összesítő számlaszám!"},
    {110, u"Előző évi zárás nem létezik!"},
    {111, u"Már volt nyitás!"},
    {112, u"A számviteli %s törlése, az %d évre, megtörtént."},
    {113, u"Vigyázzon! Ezt a menüpontot csak akkor indítsa el, ha az archív\r\n"
          u"állomány és a főkönyvi törzs között nemegyezőséget észlel.\r\n"
          u"(Ennek oka részletesen a leírásban megtalálható)\r\n"
          u"\r\n"
          u"Folytathatom ?\r\n"},
    {114, u"Az ellenőrző program a könyvelt tételekben nem talált hibát!"},
    {115, u"%s állományt nem lehet megnyitni!"},
    {116, u"%s rekord szintű hiba!"},
    {117, u"Már be van jegyezve ilyen nevű cég!"},
    {118, u"Már be van jegyezve ilyen nevű cég! A létező cég törölt!"},
    {119, u"Nincs cégnév bejegyezve!"},
    {120, u"Nem egyezik az ellenőrző összeg a felvitt összeggel!"},
    {121, u"Ezt a rekordot -időközben- már valaki módosította!\r\n"
          u"Kívánja a módosítottakat mégis tárolni?"},
    {122, u"Havi oszlop diagramm esetén az oszlopk száma nem lehet nagyobb, mint 4!"},
    {123, u"Létező főkönyvi számot adott meg!"},
    {124, u"Sikertelen bizonylat listázás (nyomtatás)!"},
    {125, u"A felviteli tábla nem üres!\r\n"
          u"A felviteli táblában nem a kiválasztott főkönyvi szám: %s\r\n"
          u"adatai vannak, hanem a:%s !\r\n"
          u"Kívánja az előzőleg felvitt adatokat -az összes fiókból- törölni?"},
    {126, u"Sikertelen módosítás!"},
    {127, u"A listázáshoz nincsenek szükséges adatok!"},
    {128, u"Létező tétel vagy foglalt a sor!"},
    {129, u"Általános paraméterek: nincs kitöltve a 'Külföldi' ill.\r\n"
          u"Belföldi vevő számlaszámok ' mező!"},
    {130, u"Általános paraméterek: nincs kitöltve a 'Külföldi' ill.\r\n"
          u"Belföldi szállító számlaszámok ' mező!"},
    {131, u"A %s fájl tartalma már betöltésre került: %s! Folytatja a betöltést?"},
    {132, u"A fájl (lemez) írásvédett, nem tudom beleírni, hogy mikor lett betöltve,\r\n"
          u"így később mégegyszer betöltheti. Kérem tegye írhatóvá!"},
    {133, u"Nem létezik a következő fájl: %s"},
    {134, u"Adja meg a betöltendő fájl nevét!"},
    {135, u"Adja meg az ellenszámla jellegét!"},
    {136, u"Az ellenszámla jellegét csak T-vel(tartozik) vagy K-val(követel) jelölhető!"},
    {137, u"Az ellenőrzés sikeresen befejeződött"},
    {138, u"Sikertelen törlés!"},
    {139, u"Csak 'Vegyes' esetén lehet nulladik hónapra könyvelni!"},
    {140, u"Nulladik hónap(nyitó tétel) esetén csak 0-31 napokra lehet könyvelni!"},
    {141, u"A sor már volt használva! Kívánja mégis módosítani?"},
    {142, u"Sikertelen keresés!"},
    {143, u"Sikertelen állomány megnyítás. Az állomány vagy folgalt vagy sérült!"},
    {144, u"Hibás ÁFA százalék!"},
    {145, u"%s nem pénztár(bank) számlaszám!"},
    {146, u"Az egyik főkönyvi szám pénztár, a másik banki főkönyvi szám. Hiba!"},
    {147, u"A partnernév(megnevezés) nem szerepel a partner törzsben. "
          u"Betöltéskor nem kértek automatikus partner felvételt a törzsbe."},
    {148, u"Tartozik vagy követel főkönyvi szám hiány!"},
    {149, u"A tartozik és a követel főkönyvi szám azonos!"},
    {150, u"Jelző mező nem került kitöltésre!"},
    {151, u"Nem adta meg a fájl nevét!"},
    {152, u"A kíválasztott fájl és a feladási fájl azonosak!"},
    {153, u"Híbás sorok a feladásban! Kívánja folytatni a betöltést?"},
    {154, u"A betöltésre kíválasztott fájl nem feladási fájl!"},
    {155, u"Ezzel a felhasználói névvel már valaki bejelentkezett, próbálja meg más néven!"},
    {157, u"Ehhez az oszlophoz tartozó főoszlop könyvelhető-nek van paraméterezve!"},
    {158, u"Hibás oszlopkódot adott meg!"},
    {159, u"Az oszlopkód kitöltése kötelező!"},
    {160, u"Létező oszlopkódot adott meg!"},
    {161, u"Az oszlopkód ismeretlen!"},
    {162, u"Azonos oszlopkódok!"},
    {163, u"A(z) %s csak TAROZIK oszlop lehet!"},
    {164, u"A(z) %s csak KÖVETEL oszlop lehet!"},
    {165, u"Hiba! Ez az oszlop a paraméterezés alapján nem könyvelhető!"},
    {166, u"Nem töltötte ki a ' %s ' mezőt!"},
    {167, u"A '%s' mező kitöltése kötelező!"},
    {168, u"A zárás már megtörtént, csak törlés után indíthatja el!"},
    {169, u"A zárás még nem történt meg!"},
    {170, u"A zárás sikeres!"},
    {171, u"A zárás törlése sikeres!"},
    {172, u"A TARTOZIK és a KÖVETEL oldalon is ÁFÁ-s oszlop van"},
    {173, u"Az előző év zárása még nem történt meg!"},
    {174, u"A nyitás már megtörtént, csak törlés után indíthatja el!"},
    {175, u"A %s oszlopokat nem találom az aktuális év törzsében!"},
    {176, u"A nyitás sikeres!"},
    {177, u"A nyitás törlése sikeres!"},
    {178, u"A nyitás még nem történt meg!"},
    {179, u"A hívatkozási számot töltse ki!"},
    {180, u"Csak főoszlopot(nem könyvelhető oszlopot) vagy egyedi oszlopot adhat meg!"},
    {181, u"A %s tételek összértéke meghaladja\r\na rögzítésnél megadott értéket!"},
    {182, u"A munkaszám rögzitési állományban tételek találhatók,\r\n"
          u"de az általános beállításoknál nincs engedélyezve. \r\n"
          u"Kívánja törölni a tételeket?"},
    {183, u"A terhelés és/vagy a befizetés mezők kitöltése kötelező!"},
    {184, u"%s tartozik és követel oszlopoknak\r\nnem lehet egyidejüleg áfa tartalmuk!"},
    {185, u"Az automata kontírkódban: az áfa oszlop nem könyvelhető!"},
    {186, u"Kiegyenlítés esetén a partner törzsből válasszon!"},
    {187, u"Ezen a dátumon ez a bizonylatszám már volt rögzítve!"},
    {188, u"A számla teljesítés és kiegyenlítése közötti időpont meghaladta a(z) %d napot!"},
    {189, u"Csak nyitó értékeket lehet nulladik hónapra könyvelni!"},
    {190, u"A(z) %s oszlop nem létezik!"},
    {191, u"Nyitó értékeket csak nulladik hónapra lehet könyvelni!"},
    {192, u"Nincs listázandó adat"},
    {193, u"Az általános beállítások alapján, a pénztár bizonylatszám kitöltése kötelező!"},
    {194, u"Adja meg a bizonylatszámot vagy a banki bizonylatszámot!"},
    {195, u"Az előző év nem létezik, az évnyitás nem lehetséges!"},
    {196, u"Nincs a feltételeknek megfelelő listázható adat!"},
    {197, u"Vevő és szállító előírása esetén a partnetörzsből kell választania!"},
    {198, u"Adja meg a hivatkozás jellegét!"},
    {199, u"Vevő és szállító esetén a partnetörzsből kell választania!"},
    {200, u"A feladás sikeres! A pénzügyi programba átadandó állományok a\r\n"
          u"%s könyvtárban találhatók!"},
    {201, u"A feladás sikertelen!"},
    {202, u"Erre a munkaszámra már rögzített értéket!"},
    {203, u"Ennek a tételnek a 100%-át felbontotta munkaszámokra!"},
    {204, u"Hálózati hozzáférési hiba, vagy hibás tétel miatt nem teljes a könyvelés!\r\n"
          u"Próbálja újra, vagy ellenőrizze a tételeket."},
    {205, u"A rögzítésnél megadott bruttó érték %s,\r\nezért csak %s értéket vigyen fel!"},
    {206, u"Az általános paramétereknél a munkaszám beállítása \"%s\" történt.\r\n"
          u"Nulla érték munkaszámra való felbontása nem lehetséges!"},
    {207, u"Nem adott meg átvezetési számlaszámokat!"},
    {208, u"Csak pozitív értéket könyvelhet!"},
    {209, u"Csak negatív értéket könyvelhet!"},
    {210, u"Hibás tartozik vagy követel oszlop!"},
    {211, u"Nem létező költséghely/költségviselő kódot adott meg!"},
    {212, u"Ha a %s főkönyvi szám %s, akkor az ÁFA jelleg csak %s lehet!"},
    {213, u"A lista nem jeleníthető meg, mert az Adobe Reader nincs installálva!"},
    {214, u"Nem létező Áfa gyüjtő kódot adott meg!"},
};

// Checked at compile time. Numbers must rise strictly, so no number appears twice. None may exceed
// MessageCount, so every number is a valid index into the array of MessageCount + 1 slots built
// below. Gaps, as after 78 or 155, are allowed.
constexpr bool EntriesAscendWithinRange()
{
    // Starting at 0 rejects a first row numbered 0, because 0 <= 0 fails. Number 0 stays free for
    // texts that are not in the table.
    quint16 previous = 0;
    for (const MessageEntry &entry : Entries) {
        // The upper bound keeps the write in BuildTextsByNumber inside the array.
        if (entry.number <= previous || entry.number > MessageCount)
            return false;
        previous = entry.number;
    }
    return true;
}
// A row out of order, a duplicate or a number above MessageCount fails the build here, instead of
// overwriting or leaving out a text.
static_assert(EntriesAscendWithinRange(), "message numbers must ascend within the table");

using TextsByNumber = std::array<const char16_t *, MessageCount + 1>;

// Spreads the rows into an array indexed directly by message number. With MessageCount at 214 the
// array has 215 slots, 0 through 214. The {} initialisation leaves slot 0 and every unused number
// null, which GetMessageText reads as no text.
constexpr TextsByNumber BuildTextsByNumber()
{
    TextsByNumber texts{};
    // Each row writes its own slot; the ascending check above ensures no slot is written twice.
    for (const MessageEntry &entry : Entries)
        texts[entry.number] = entry.text;
    return texts;
}

// Built at compile time, so nothing is filled at start-up and the table is read-only data shared
// by every caller.
constexpr TextsByNumber Texts = BuildTextsByNumber();

// Only lowercase s and d count. A '%' before anything else is copied as text, as in message 203's
// "100%-át", where '-' follows.
bool IsPlaceholder(QChar c)
{
    return c == u's' || c == u'd';
}

// For %d the value is first converted to a whole number and printed with QString::number. %s
// always uses the value's text form.
QString ArgumentText(QChar placeholder, const QVariant &value)
{
    if (placeholder == u'd') {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok)
            return QString::number(number);
    }
    // Also the fallback for %d when toLongLong reports through ok that the value does not convert,
    // so such a value prints as its text instead of as 0.
    return value.toString();
}

} // namespace

// The number > MessageCount test guards the index before Texts is read. Within range, a null slot
// marks 0 or an unused number such as 79 or 156. Both cases give an empty QString.
QString GetMessageText(quint16 number)
{
    if (number > MessageCount || !Texts[number])
        return QString();
    // fromUtf16 reads up to the literal's terminating null, which is why the table stores no
    // lengths.
    return QString::fromUtf16(Texts[number]);
}

// Copies text character by character, replacing each %s or %d with the next argument in order. For
// example, message 188 with args {30} ends in "a(z) 30 napot!". There is no escape: "%%s" gives
// '%' followed by the argument, because only the second '%' is taken as starting a placeholder.
// Arguments left after the last placeholder are ignored.
QString FormatMessageText(const QString &text, const QVariantList &args)
{
    QString result;
    // The template's size is only a first guess; the result grows past it when arguments are
    // longer than their two-character placeholders.
    result.reserve(text.size());
    // The index of the next unused argument. It only moves forward, so each argument fills at most
    // one placeholder.
    qsizetype nextArg = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A '%' as the last character has no letter after it, so the bounds check keeps it as
        // text.
        if (c == u'%' && i + 1 < text.size() && IsPlaceholder(text.at(i + 1))) {
            // Skips the letter so it is not copied. The placeholder is consumed whether or not an
            // argument is left for it.
            ++i;
            // When the arguments have run out, nothing is appended. With no args, message 115 "%s
            // állományt nem lehet megnyitni!" becomes " állományt nem lehet megnyitni!".
            if (nextArg < args.size())
                result += ArgumentText(text.at(i), args.at(nextArg++));
            continue;
        }
        result += c;
    }
    return result;
}

// An unknown number yields an empty text, and so an empty result, whatever args are given.
QString FormatMessage(quint16 number, const QVariantList &args)
{
    return FormatMessageText(GetMessageText(number), args);
}
