#include "reportmainwindow.h"
#include "shopvatfixture.h"

#include "support/recorders/recordingmessageservice.h"

#include "controls/tmdbgrid.h"
#include "database/records/haviosszadat.h"
#include "database/records/koltskapcsadat.h"
#include "reports/afaanal/frmlafaanal.h"
#include "reports/budget/frmkkapcsgrid.h"
#include "reports/frame/radiogroup.h"
#include "reports/monthly/frmhaviosszgrid.h"
#include "shell/frame/mdiclient.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyleOptionViewItem>

namespace {

// Texts as long as their fields hold, of wide letters, as a user's chart has them.
const QString LongColumnName = QStringLiteral("Előzetes ÁFA, 27%-os beszerzés");
const QString LongDefinitionName = QStringLiteral("Adók, illetékek, hozzájárulások és díjak");
const QString LongLinkageName = QStringLiteral("Adók, járulékok, MÁV befizetés");

// The menu commands of the "Listák" menu's listing windows.
const char *const ListingCommands[] = {
    "Vevszllit1",        "FAkimutats1",       "Specilisfknyvikivonat1",       "Fknyvikartongazdasgiesemnyek1",
    "Szmlatkr2",         "Rszletesfolyszmlakimutats1", "Rszletesfknyvikivonat1", "Folyszmlakimutats1",
    "Fknyvitrzsrszleteslekrdezse1", "Befektetetteszkzk2", "Munkaszmoskivonat1", "FAanalitika1",
};

// A window that changes its size does so over two rounds of posted layout requests.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QString Describe(const QWidget &control)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(&control))
        text = label->text();
    else if (const auto *box = qobject_cast<const QGroupBox *>(&control))
        text = box->title();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(control.metaObject()->className()),
                                              control.objectName(), text);
}

bool InsideScrolledContents(const QWidget &control, const QWidget &top)
{
    for (const QWidget *parent = control.parentWidget(); parent && parent != &top; parent = parent->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()))
            if (area->viewport() == parent)
                return true;
    return false;
}

bool IsControl(const QWidget &widget)
{
    return qobject_cast<const QAbstractButton *>(&widget) || qobject_cast<const QLabel *>(&widget)
        || qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget)
        || qobject_cast<const QGroupBox *>(&widget) || qobject_cast<const QAbstractScrollArea *>(&widget);
}

// What a user misses of the window in its frame: every visible control whose rectangle is
// not wholly inside its parents and the frame's client area (controls in a scrolled area
// only across), whose caption needs more width than it has, or a label on more than one line.
QStringList HiddenParts(QMdiSubWindow &frame)
{
    QStringList faults;
    QWidget &window = *frame.widget();
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&frame) || !IsControl(*control)
            || qobject_cast<const QAbstractScrollArea *>(control->parentWidget()))
            continue;
        const bool scrolled = InsideScrolledContents(*control, window);
        if (!scrolled) {
            QRect shown = control->rect();
            for (const QWidget *parent = control; parent != &frame; parent = parent->parentWidget()) {
                shown.translate(parent->pos());
                shown &= parent->parentWidget() == &frame ? frame.contentsRect()
                                                          : QRect(QPoint(), parent->parentWidget()->size());
            }
            if (shown.size() != control->size())
                faults << QStringLiteral("%1 cut to %2x%3 of %4x%5")
                              .arg(Describe(*control))
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(control->width())
                              .arg(control->height());
        }
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            const QFontMetrics metrics = label->fontMetrics();
            const QString text = label->text().remove(QLatin1Char('&'));
            if (metrics.horizontalAdvance(text) > label->contentsRect().width()
                || (label->wordWrap() && label->heightForWidth(label->width()) >= 2 * metrics.lineSpacing()))
                faults << QStringLiteral("%1 not on one line in %2 pixels").arg(Describe(*label)).arg(label->width());
        } else if (qobject_cast<const QAbstractButton *>(control) && control->width() < control->sizeHint().width()) {
            faults << QStringLiteral("%1 %2 pixels wide of %3").arg(Describe(*control)).arg(control->width())
                          .arg(control->sizeHint().width());
        }
    }
    return faults;
}

// One choice a user makes in a window: an item of a radio group, a check box on or off.
struct TChoice
{
    QString text;
    std::function<void()> make;
};

// Every combination of the window's radio group items and check box states, each as its
// choices in turn (a choice the window does not allow at that point, such as an item of a
// disabled group, is simply not made).
QList<QList<TChoice>> States(QWidget &window)
{
    QList<QList<TChoice>> choices;
    for (TRadioGroup *group : window.findChildren<TRadioGroup *>()) {
        QList<TChoice> items;
        for (QRadioButton *item : group->findChildren<QRadioButton *>())
            if (item->isVisibleTo(&window))
                items.append({item->text(), [item] { item->click(); }});
        choices << items;
    }
    for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
        QList<TChoice> states;
        for (const bool on : {false, true})
            states.append({box->text() + (on ? QStringLiteral(" on") : QStringLiteral(" off")), [box, on] {
                               if (box->isChecked() != on)
                                   box->click();
                           }});
        choices << states;
    }
    QList<QList<TChoice>> states{{}};
    for (const QList<TChoice> &choice : choices) {
        QList<QList<TChoice>> next;
        for (const QList<TChoice> &state : states)
            for (const TChoice &item : choice)
                next << state + QList<TChoice>{item};
        states = next;
    }
    return states;
}

// A company year every listing window opens on: two columns, a partner and a budget linkage
// definition with a long name; a main window large enough for any of them.
class ListingLayoutTest : public ShopVatFixture
{
protected:
    void SetUp() override
    {
        ShopVatFixture::SetUp();
        AddColumn("381");
        AddColumn("466");
        AddPartner(QStringLiteral("Nagy Kft."));
        TTable kka;
        ASSERT_TRUE(db->OpenKkaTable(kka, Year));
        TKoltsKapcsAdat row;
        row.KK02 = LongLinkageName;
        row.KK04 = QStringLiteral("381,");
        db->WriteKkaRow(kka, row, true);
        db->CloseKkaTable(kka);
        main = ShowReportMainWindow(dir);
        main->resize(1280, 900);
    }
    void TearDown() override
    {
        CloseReportMainWindow(main);
        ShopVatFixture::TearDown();
    }

    QMdiSubWindow *Open(const char *command)
    {
        main->MenuItem(command)->trigger();
        QCoreApplication::processEvents();
        return main->MdiClient()->activeSubWindow();
    }

    RecordingMessageService messages;
    std::unique_ptr<TfrmMain> main;
};

// Each listing of the "Listák" menu, opened from the menu, goes through every combination of
// its choices in its frame of the opening size; the first state that hides something is told.
TEST_F(ListingLayoutTest, EveryListingShowsAllItsControlsInEveryStateAtItsOpeningSize)
{
    for (const char *command : ListingCommands) {
        SCOPED_TRACE(command);
        QMdiSubWindow *frame = Open(command);
        ASSERT_TRUE(frame);
        const QString name = frame->widget()->objectName();
        for (const QList<TChoice> &state : States(*frame->widget())) {
            QStringList chosen;
            for (const TChoice &choice : state) {
                choice.make();
                chosen << choice.text;
            }
            Settle();
            const QStringList faults = HiddenParts(*frame);
            EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << " with " << chosen.join(", ").toStdString() << ":\n"
                                          << faults.join('\n').toStdString();
            if (!faults.isEmpty())
                break;
        }
        frame->close();
        QCoreApplication::processEvents();
    }
}

// The definition grids and the VAT column picker, each with a row whose name needs most of
// the grid: the name column takes the width the other columns leave and shows the name whole.
TEST_F(ListingLayoutTest, TheNameColumnTakesTheWidthTheOtherColumnsLeave)
{
    {
        TTable hoo;
        ASSERT_TRUE(db->OpenHooTable(hoo, Year));
        THaviOsszAdat row{0, QStringLiteral("E"), LongDefinitionName, QString(), QStringLiteral("381,"), QString()};
        ASSERT_TRUE(db->AddHooRow(hoo, row, false));
        db->CloseHooTable(hoo);
    }
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        ASSERT_TRUE(nap.FindKey({QStringLiteral("466")}));
        nap.Edit();
        nap.FieldByName("N06")->SetAsString(LongColumnName);
        nap.FieldByName("N18")->SetAsString(QStringLiteral("I"));
        nap.Post();
        db->CloseNapTable(nap);
    }
    TTable kka;
    ASSERT_TRUE(db->OpenKkaTable(kka, Year));
    struct Case
    {
        const char *window;
        std::function<QWidget *()> open;
        std::function<TMDBGrid *(QWidget &)> grid;
        int nameColumn;
    };
    const Case cases[] = {
        {"Havi összesítő paraméterezése",
         [&] {
             auto *window = new TfrmHaviOsszGrid(*db);
             EXPECT_TRUE(window->OpenHooTable(Year));
             window->show();
             return window;
         },
         [](QWidget &window) { return static_cast<TfrmHaviOsszGrid &>(window).Grid(); }, 1},
        {"Költségvetési kapcsolat paraméterezése",
         [&] {
             auto *window = new TfrmKKapcsGrid(*db);
             window->ShowKkaTable(kka);
             window->show();
             return window;
         },
         [](QWidget &window) { return static_cast<TfrmKKapcsGrid &>(window).Grid(); }, 0},
        {"Analitikus ÁFA nyilvántartás",
         [&]() -> QWidget * {
             QMdiSubWindow *frame = Open("FAanalitika1");
             return frame ? frame->widget() : nullptr;
         },
         [](QWidget &window) { return static_cast<TfrmlAfaAnal &>(window).MDBGrid1; }, 1},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.window);
        QPointer<QWidget> window = test.open();
        ASSERT_TRUE(window);
        Settle();
        TMDBGrid &grid = *test.grid(*window);
        const QHeaderView &header = *grid.horizontalHeader();
        const auto expectNameFillsTheRest = [&] {
            int others = 0;
            for (int column = 0; column < header.count(); ++column)
                if (column != test.nameColumn && !header.isSectionHidden(column))
                    others += header.sectionSize(column);
            EXPECT_EQ(header.sectionSize(test.nameColumn), grid.viewport()->width() - others);
        };
        expectNameFillsTheRest();
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        const QModelIndex name = grid.model()->index(0, test.nameColumn);
        EXPECT_GE(header.sectionSize(test.nameColumn), grid.itemDelegate()->sizeHint(option, name).width())
            << name.data().toString().toStdString();
        if (window->isWindow()) {
            window->resize(window->width() + 120, window->height());
            Settle();
            expectNameFillsTheRest();
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    db->CloseKkaTable(kka);
}

} // namespace
