/*
 * Drives the dialogs opened from the front desk as a user would: the member picker, the coach
 * picker and the photo viewer. They block until closed, so a test first registers its steps with
 * test::whenShown, then makes the call that opens the dialog, and checks the outcome once that
 * call returns. The steps have to close the dialog on every path, or the opening call would not
 * come back. The forms and their datasets are shared objects, so several tests also check that a
 * close leaves the list closed or unfiltered for the next caller.
 */
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/photo.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "support/windows.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace yoga;

namespace {
// Every member here has the type 月卡, which the picker hands back with the choice; extra adds
// further columns.
void addMember(Db &db, const QString &card, const QString &name, const Params &extra = {}) {
    test::addMember(db, card, Params{{QStringLiteral("会员姓名"), name}, {QStringLiteral("会员类型"), QStringLiteral("月卡")}} + extra);
}
using test::addStaff;
// Reads what the grid displays, row by row. The row count is that of the rows loaded so far, so on
// a long list this is not the whole table.
QStringList listed(ui::DBGrid *grid, const QString &column) {
    QStringList out;
    for (int r = 0; r < grid->dataset()->rowCount(); ++r) out << grid->cellText(r, column);
    return out;
}
// Asks the database and not the panel, so that a label that changed without a save is noticed.
QString storedCoach(Db &db, const QString &card) {
    return db.query(QStringLiteral("select [健身教练] from [会员信息] where [会员卡号]=:k"), {{QStringLiteral("k"), card}})
        .first()
        .str(QStringLiteral("健身教练"));
}
}  // namespace

class MemberPicker : public test::WindowTest {
protected:
    // The text 12 stands in one member's card and in another's name, so a search has to look at
    // both. The last two carry the characters that SQL patterns, quoting and wildcards give a
    // meaning to.
    void SetUp() override {
        test::WindowTest::SetUp();
        addMember(db(), QStringLiteral("A12"), QStringLiteral("张三"));
        addMember(db(), QStringLiteral("B07"), QStringLiteral("李12"));
        addMember(db(), QStringLiteral("C30"), QStringLiteral("王五"));
        addMember(db(), QStringLiteral("D%1"), QStringLiteral("O'Neil_a"));
        addMember(db(), QStringLiteral("E99"), QStringLiteral("赵*六"));
    }
};

TEST_F(MemberPicker, SearchMatchesCardOrNameLiterally) {
    struct Case {
        QString typed;
        QStringList cards;
    };
    // As a wildcard, % or _ would list everybody, and [a] as a character set would find O'Neil_a.
    // Taken literally, each finds just the members that contain it, and [a] finds none. Case is
    // ignored, and blanks around the text are dropped.
    const Case cases[] = {
        {QStringLiteral("12"), {QStringLiteral("A12"), QStringLiteral("B07")}},
        {QStringLiteral(" 12 "), {QStringLiteral("A12"), QStringLiteral("B07")}},
        {QStringLiteral("%"), {QStringLiteral("D%1")}},
        {QStringLiteral("'"), {QStringLiteral("D%1")}},
        {QStringLiteral("_"), {QStringLiteral("D%1")}},
        {QStringLiteral("*"), {QStringLiteral("E99")}},
        {QStringLiteral("o'neil"), {QStringLiteral("D%1")}},
        {QStringLiteral("[a]"), {}},
        {QString(), {QStringLiteral("A12"), QStringLiteral("B07"), QStringLiteral("C30"), QStringLiteral("D%1"),
                     QStringLiteral("E99")}},
    };
    QStringList seen;
    test::whenShown(QStringLiteral("xzjsrForm"), [&](QWidget *) {
        for (const Case &c : cases) {
            // Setting the text is enough to filter the list: no button is pressed before the rows
            // are read.
            xzjsrForm->Edit1->setText(c.typed);
            EXPECT_EQ(listed(xzjsrForm->DBGrid1, QStringLiteral("会员卡号")), c.cards) << c.typed.toStdString();
        }
        xzjsrForm->Edit1->setText(QStringLiteral("无此人"));
        xzjsrForm->BitBtn1->click();  // nothing to choose: stays open
        seen << (xzjsrForm->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        // Cancel ends the dialog; without it pick() below would not return.
        xzjsrForm->BitBtn2->click();
    });
    EXPECT_FALSE(xzjsrForm->pick(TxzjsrForm::PaymentCaller));
    EXPECT_EQ(seen, QStringList{QStringLiteral("open")});
    // The caller's mode stays readable after the close, even when nothing was chosen.
    EXPECT_EQ(xzjsrForm->CallerMode, TxzjsrForm::PaymentCaller);
    EXPECT_TRUE(xzjsrForm->chosenCard().isEmpty());
    // Every close switches the filter off and closes the list.
    EXPECT_FALSE(korvtDMForm->ADODS_jsrxx->isOpen());
    EXPECT_FALSE(korvtDMForm->ADODS_jsrxx->filtered());
}

TEST_F(MemberPicker, AClubOfManyMembersOpensOnItsFirstRowsAndTheSearchFindsAnyone) {
    {
        // One transaction for the 1200 inserts, so that they are not each committed to disk on
        // their own.
        Transaction t(db());
        for (int i = 0; i < 1200; ++i)
            addMember(db(), QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("会员%1").arg(i));
        t.commit();
    }
    Dataset *list = korvtDMForm->ADODS_jsrxx;
    QStringList found;
    int first = 0, all = 0;
    test::whenShown(QStringLiteral("xzjsrForm"), [&](QWidget *) {
        first = list->rowCount();
        // The count of 100 ends the loop even if the list went on claiming more rows; the check on
        // the total then fails and the test does not hang.
        for (int i = 0; i < 100 && list->canFetchMore(); ++i) {
            xzjsrForm->DBGrid1->scrollToBottom();  // the grid asks for the next rows
            // Lets the grid handle the scroll, and with it the request for more rows, before the
            // next turn.
            QCoreApplication::processEvents();
        }
        all = list->rowCount();
        xzjsrForm->BitBtn2->click();
    });
    xzjsrForm->pick(TxzjsrForm::FrontDeskCaller);
    // The 1200 members added here and the five of SetUp make 1205. Fewer at the opening shows that
    // the picker does not load the whole club first.
    EXPECT_LT(first, 1205);
    EXPECT_EQ(all, 1205);
    test::whenShown(QStringLiteral("xzjsrForm"), [&](QWidget *) {
        // The search has to go to the database: this member is far down the list, and a filter
        // over the rows already loaded would miss it.
        xzjsrForm->Edit1->setText(QStringLiteral("会员1199"));  // the last member, on a list just opened
        found = listed(xzjsrForm->DBGrid1, QStringLiteral("会员卡号"));
        xzjsrForm->BitBtn2->click();
    });
    xzjsrForm->pick(TxzjsrForm::FrontDeskCaller);
    EXPECT_EQ(found, QStringList{QStringLiteral("M1199")});
}

TEST_F(MemberPicker, ChoiceIsReturnedToTheCaller) {
    test::whenShown(QStringLiteral("xzjsrForm"), [](QWidget *) {
        EXPECT_TRUE(xzjsrForm->Edit1->text().isEmpty());
        xzjsrForm->Edit1->setText(QStringLiteral("王"));
        // No row was selected by hand: with 王五 the single match, OK takes the current row.
        xzjsrForm->BitBtn1->click();
    });
    ASSERT_TRUE(xzjsrForm->pick(TxzjsrForm::LockerRentalCaller));
    // The choice is read after the dialog has closed and its list is unfiltered, so the form must
    // have kept its own copy of the three values.
    EXPECT_EQ(xzjsrForm->chosenCard(), QStringLiteral("C30"));
    EXPECT_EQ(xzjsrForm->chosenName(), QStringLiteral("王五"));
    EXPECT_EQ(xzjsrForm->chosenType(), QStringLiteral("月卡"));
    EXPECT_FALSE(korvtDMForm->ADODS_jsrxx->filtered());
}

TEST_F(MemberPicker, EachOpeningTypesIntoTheSearchAndEnterChoosesTheOneMatchOrGoesToTheList) {
    // One opening of the picker worked by keyboard alone. The focus is left empty where the keys
    // already closed the dialog.
    struct Case {
        const char *typed;
        std::initializer_list<Qt::Key> then;  // after Enter in the search
        bool chosen;
        const char *card;
        const char *focus;  // where the focus is after the keys, the picker still up
    };
    const Case cases[] = {
        {"c3", {}, true, "C30", ""},                                 // one match: chosen at once
        {"12", {}, false, "", "DBGrid1"},                            // two: the list, to choose in
        {"12", {Qt::Key_Down, Qt::Key_Return}, true, "B07", ""},    // the second of them
        {"zz", {}, false, "", "Edit1"},                              // none: the search stays
        {"", {}, false, "", "DBGrid1"},                              // everyone is listed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString focusAtOpening, focusAfter;
        test::whenShown(QStringLiteral("xzjsrForm"), [&](QWidget *w) {
            QWidget *f = test::focusIn(w);
            focusAtOpening = f ? f->objectName() : QString();
            // The keys go to whichever widget has the focus, not to Edit1 by name, so a picker
            // that opens with the focus elsewhere fails here.
            if (f) QTest::keyClicks(f, QString::fromUtf8(c.typed));
            test::pressKeys(w, {Qt::Key_Return});
            for (Qt::Key k : c.then) test::pressKeys(w, {k});
            // A choice has closed the dialog already: there is nothing to cancel, and focusAfter
            // stays empty as the case expects.
            if (!w->isVisible()) return;
            f = test::focusIn(w);
            focusAfter = f ? f->objectName() : QString();
            xzjsrForm->BitBtn2->click();
        });
        EXPECT_EQ(xzjsrForm->pick(TxzjsrForm::LockerRentalCaller), c.chosen);
        // The same form serves all the cases, and the one before may have ended in DBGrid1, so the
        // focus has to be put back at each opening.
        EXPECT_EQ(focusAtOpening, QStringLiteral("Edit1"));  // not where the last opening ended
        EXPECT_EQ(focusAfter, QString::fromUtf8(c.focus));
        if (c.chosen) {
            EXPECT_EQ(xzjsrForm->chosenCard(), QString::fromUtf8(c.card));
        }
    }
}

TEST_F(MemberPicker, FrontDeskBrowseShowsTheMemberWithoutCheckingIn) {
    // Switched on first, so that the empty 会员登记 at the end shows that browsing books no visit in
    // this mode either.
    deskPanel->setUnattendedMode(true);
    test::whenShown(QStringLiteral("xzjsrForm"), [](QWidget *) {
        xzjsrForm->Edit1->setText(QStringLiteral("B07"));
        ui::DBGrid *g = xzjsrForm->DBGrid1;
        // The view gives a cell's rectangle for an index of the model it displays. After the
        // search for B07 that member is row 0.
        const QRect cell = g->visualRect(g->QTableView::model()->index(0, 0));
        // The view takes a double-click only on the cell its press went to.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        // Closes a dialog that the double-click left open, so that a failure is reported instead
        // of the click on BitBtn1 below never returning.
        if (xzjsrForm->isVisible()) {
            ADD_FAILURE() << "double-click did not choose";
            xzjsrForm->reject();
        }
    });
    deskPanel->BitBtn1->click();
    EXPECT_EQ(xzjsrForm->CallerMode, TxzjsrForm::FrontDeskCaller);
    // The chosen member is on the panel, while the entry field stays empty: the card was loaded
    // without passing through it.
    EXPECT_EQ(deskPanel->Label25->text(), QStringLiteral("B07"));
    EXPECT_EQ(deskPanel->Label26->text(), QStringLiteral("李12"));
    EXPECT_TRUE(deskPanel->Edit1->text().isEmpty());
    EXPECT_TRUE(db().query(QStringLiteral("select * from [会员登记]")).empty());
}

class CoachPicker : public test::WindowTest {
protected:
    // The coach controls work on the member the panel shows, so adding the member is not enough:
    // it has to be loaded as well.
    void showMember(const QString &coach) {
        addMember(db(), QStringLiteral("C001"), QStringLiteral("王芳"), {{QStringLiteral("健身教练"), coach}});
        deskPanel->LoadMemberPanel(QStringLiteral("C001"));
    }
};

TEST_F(CoachPicker, EveryCoachControlNeedsAMember) {
    // The member exists but is not loaded into the panel, so the controls must refuse even though
    // the table is not empty.
    addMember(db(), QStringLiteral("C001"), QStringLiteral("王芳"), {{QStringLiteral("健身教练"), QStringLiteral("旧")}});
    // Has to exist before the clicks, because it collects the texts of the message boxes they
    // raise.
    test::MessageBoxes boxes;
    deskPanel->SpeedButton1->click();
    deskPanel->N43->trigger();
    deskPanel->N44->trigger();
    EXPECT_EQ(boxes.texts, QStringList(3, QStringLiteral("请首先选择会员！")));
    EXPECT_FALSE(xzjlForm->isVisible());
    EXPECT_EQ(storedCoach(db(), QStringLiteral("C001")), QStringLiteral("旧"));
}

TEST_F(CoachPicker, AMemberWithoutACoachGetsThePickerAtOnce) {
    // Four people, of whom two may be offered: the post must be 瑜伽教练 and the state 正常. 李顾问 fails
    // on the first, 周离职 on the second.
    addStaff(db(), QStringLiteral("张教练"), QStringLiteral("瑜伽教练"), QStringLiteral("正常"));
    addStaff(db(), QStringLiteral("李顾问"), QStringLiteral("会籍顾问"), QStringLiteral("正常"));
    addStaff(db(), QStringLiteral("周离职"), QStringLiteral("瑜伽教练"), QStringLiteral("离职"));
    addStaff(db(), QStringLiteral("吴教练"), QStringLiteral("瑜伽教练"), QStringLiteral("正常"));
    showMember(QString());
    QStringList offered;
    test::whenShown(QStringLiteral("xzjlForm"), [&](QWidget *) {
        EXPECT_EQ(xzjlForm->MemberCard, QStringLiteral("C001"));
        offered = listed(xzjlForm->DBGrid1, QStringLiteral("姓名"));
        // Records count from 0, so this is 吴教练, the second of the two offered. Taking the row that
        // is not first proves that the selection is used.
        xzjlForm->DBGrid1->selectRecord(1);
        xzjlForm->BitBtn1->click();
    });
    deskPanel->SpeedButton1->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("张教练"), QStringLiteral("吴教练")}));
    EXPECT_EQ(deskPanel->Label37->text(), QStringLiteral("吴教练"));
    // The choice has to reach both the label and the member's row.
    EXPECT_EQ(storedCoach(db(), QStringLiteral("C001")), QStringLiteral("吴教练"));
    EXPECT_FALSE(xzjlForm->isVisible());
    EXPECT_FALSE(coachList()->isOpen());
}

TEST_F(CoachPicker, AMemberWithACoachGetsTheMenuAndClearIsImmediate) {
    // No staff are added in this test, so the stored name matches nobody in service; the panel
    // shows it all the same.
    showMember(QStringLiteral("周离职"));  // a name from earlier stays until changed
    EXPECT_EQ(deskPanel->Label37->text(), QStringLiteral("周离职"));
    deskPanel->SpeedButton1->click();
    // The menu does not block as a dialog would, so no steps are registered and the test simply
    // goes on and hides it.
    EXPECT_TRUE(deskPanel->PopupMenu3->isVisible());
    deskPanel->PopupMenu3->hide();
    EXPECT_FALSE(xzjlForm->isVisible());
    // Clears the label and the stored name in one step, with no picker and no question in between.
    deskPanel->N44->trigger();
    EXPECT_TRUE(deskPanel->Label37->text().isEmpty());
    EXPECT_TRUE(storedCoach(db(), QStringLiteral("C001")).isEmpty());
}

TEST_F(CoachPicker, WithNoCoachInServiceChoosingDoesNothing) {
    // An adviser in service is not a coach, so the list stays empty and OK has nothing to take.
    addStaff(db(), QStringLiteral("李顾问"), QStringLiteral("会籍顾问"), QStringLiteral("正常"));
    showMember(QStringLiteral("旧"));
    QStringList states;
    test::whenShown(QStringLiteral("xzjlForm"), [&](QWidget *) {
        xzjlForm->BitBtn1->click();
        states << (xzjlForm->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        xzjlForm->BitBtn2->click();
    });
    // The menu item opens the picker although the member has a coach; the speed button shows the
    // menu in that case.
    deskPanel->N43->trigger();
    EXPECT_EQ(states, QStringList{QStringLiteral("open")});
    EXPECT_EQ(deskPanel->Label37->text(), QStringLiteral("旧"));
    EXPECT_EQ(storedCoach(db(), QStringLiteral("C001")), QStringLiteral("旧"));
    EXPECT_FALSE(coachList()->isOpen());
}

class PhotoViewer : public test::WindowTest {};

TEST_F(PhotoViewer, MissingOrUnreadableFilesAreSaidAndAPhotoOpensAtItsSize) {
    const QString broken = folder->file(QStringLiteral("broken.jpg"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    test::MessageBoxes boxes;
    // An empty path, a file that does not exist and a file that is no image all end in the same
    // message. No window opens, so no steps are registered to close one.
    for (const QString &path : {QString(), folder->file(QStringLiteral("none.jpg")), broken})
        ShowPhotoViewer(path);
    EXPECT_EQ(boxes.texts, QStringList(3, QStringLiteral("该会员照片不存在！")));

    const QString photo = folder->file(QStringLiteral("photo.png"));
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(photo));
    QSize shown;
    test::whenShown(QStringLiteral("photoForm"), [&](QWidget *w) {
        // The size is taken while the window is up, since the window is closed before
        // ShowPhotoViewer returns.
        shown = w->size();
        w->close();
    });
    ShowPhotoViewer(photo);
    EXPECT_EQ(shown, QSize(200, 150));
    // Still the three boxes from above: a readable photo raises no message.
    EXPECT_EQ(boxes.texts.size(), 3);
}

TEST(PhotoViewerPlace, CentredOverTheMainWindowOrAtItsCorner) {
    // Half of the space left over: (960 - 200) / 2 = 380 and (600 - 100) / 2 = 250.
    EXPECT_EQ(photoViewerOffset(QSize(960, 600), QSize(200, 100)), QPoint(380, 250));
    // Width and height are treated apart. 960 - 1200 is negative, so x stops at 0, which keeps the
    // photo's left edge in view, while y is still centred at 250.
    EXPECT_EQ(photoViewerOffset(QSize(960, 600), QSize(1200, 100)), QPoint(0, 250));
    EXPECT_EQ(photoViewerOffset(QSize(960, 600), QSize(1200, 800)), QPoint(0, 0));
}
