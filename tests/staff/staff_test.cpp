// The employee list, its editor and the job titles, driven by their controls.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "printing/paskpreview.h"
#include "printing/render.h"
#include "staff/yglr.h"
#include "staff/ygxxreport.h"
#include "staff/yuangsz.h"
#include "staff/zwlr.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

// The staff are chosen to tell near matches apart: 张三 and 张三丰 share a beginning, 教练员 contains 教练
// without being in the title table, and one name holds a quote and both SQL wildcards.
class EmployeeWindows : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char *t : {"教练", "会籍顾问", "前台"}) test::insertRow(db(), q("职务"), {{q("职务名称"), q(t)}});
        test::addStaff(db(), q("张三"), q("教练"));
        test::addStaff(db(), q("张三丰"), q("教练"), q("离职"));
        test::addStaff(db(), q("李四"), q("会籍顾问"), q("其它"));
        test::addStaff(db(), q("O'张%_"), q("教练员"));
        test::addStaff(db(), q("王五"), q("前台"));
    }
    // Returns what the window's dataset holds under its present filter, in list order, not what is
    // in the table.
    QStringList listed() {
        QStringList out;
        Dataset *ds = yuangszForm->ADODS_ygxx;
        for (int i = 0; i < ds->rowCount(); ++i) out << ds->row(i).str(q("姓名"));
        return out;
    }
    // Sets both criteria and presses the search button. The box for those who left is not touched,
    // so its present state takes part in the result.
    void search(const char *title, const char *name) {
        yuangszForm->ComboBox1->setCurrentText(q(title));
        yuangszForm->Edit1->setText(q(name));
        yuangszForm->BitBtn1->click();
    }
    // Gives 0 when nobody has the name, which the test of deletion relies on. With two employees
    // of one name it would not say which one is meant.
    qint64 idOf(const char *name) {
        return test::scalar(db(), q("select [编号] from [员工设置] where [姓名]=:xm"), {{q("xm"), q(name)}});
    }
};

TEST_F(EmployeeWindows, TheListSearchesByTitleNameAndTheSwitch) {
    TyuangszForm *f = yuangszForm;
    f->prepare();
    // At first those who left are hidden, while 李四 in state 其它 is shown: hiding goes by 离职 alone.
    EXPECT_EQ(listed(), (QStringList{q("张三"), q("李四"), q("O'张%_"), q("王五")}));
    EXPECT_EQ(f->ComboBox1->currentText(), q("所有职务"));
    // The three titles and the entry 所有职务 in front of them.
    EXPECT_EQ(f->ComboBox1->count(), 4);
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(0));

    struct Case {
        const char *title, *name;
        bool showLeft;
        QStringList rows;
    };
    const Case cases[] = {
        {"教练", "张", false, {q("张三")}},             // the title exactly: not 教练员; not who left
        {"教练", "张", true, {q("张三"), q("张三丰")}},
        {"所有职务", "张", false, {q("张三"), q("O'张%_")}},
        {"所有职务", "'张%", false, {q("O'张%_")}},     // quotes and wildcards are plain text
        {"所有职务", "%", false, {q("O'张%_")}},
        {"所有职务", "", true, {q("张三"), q("张三丰"), q("李四"), q("O'张%_"), q("王五")}},
        {"前台", " 王 ", false, {q("王五")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title + std::string(" / ") + c.name);
        // Set before the search, which reads the box together with the title and the name.
        f->CheckBox1->setChecked(c.showLeft);
        search(c.title, c.name);
        EXPECT_EQ(listed(), c.rows);
    }

    // The switch alone: on shows everyone, the criteria dropped; off hides who left.
    search("前台", "王");
    // setChecked does not emit clicked(), so it only prepares the box; the click on the next line
    // is what a user would do.
    f->CheckBox1->setChecked(false);
    f->CheckBox1->click();
    EXPECT_EQ(listed().size(), 5);
    f->CheckBox1->click();
    EXPECT_EQ(listed(), (QStringList{q("张三"), q("李四"), q("O'张%_"), q("王五")}));
    // 全部: everyone, whatever the box says.
    f->SpeedButton4->click();
    // All five are listed while the box stays off, so the list and the box may disagree after this
    // button.
    EXPECT_EQ(listed().size(), 5);
    EXPECT_FALSE(f->CheckBox1->isChecked());

    f->SpeedButton6->click();
    // Closing also drops the filter, so the next opening does not start from an old search.
    EXPECT_FALSE(f->ADODS_ygxx->isOpen());
    EXPECT_FALSE(f->ADODS_ygxx->filtered());
}

TEST_F(EmployeeWindows, AddingWithANewTitleChosenInTheTitleList) {
    test::MessageBoxes boxes;
    bool editorShown = false;
    // Each window's steps are registered inside those of the window before it, just ahead of the
    // click that opens it. The order matters: a callback registered after its click would come too
    // late.
    test::whenShown(q("yuangszForm"), [&](QWidget *) {
        test::whenShown(q("yglrForm"), [&](QWidget *) {
            editorShown = true;
            TyglrForm *e = yglrForm;
            EXPECT_EQ(e->AddMode, TyglrForm::Adding);
            // No title is chosen for a new employee, so the user has to pick one, while the state
            // starts as 正常.
            EXPECT_EQ(e->ComboBox1->currentIndex(), -1);
            EXPECT_EQ(e->ComboBox2->currentText(), q("正常"));
            e->Edit1->setText(q(" 赵六 "));
            e->Edit2->setText(q("13900000000"));
            test::whenShown(q("zwlrForm"), [&](QWidget *) {
                test::whenShown(q("zwlrsForm"), [&](QWidget *) {
                    // The refusal leaves the small editor open, so the name can be typed and
                    // confirmed again in the same window.
                    zwlrsForm->BitBtn1->click();  // an empty name is refused
                    zwlrsForm->Edit1->setText(q(" 瑜伽教练 "));
                    zwlrsForm->BitBtn1->click();
                });
                zwlrForm->SpeedButton1->click();
                ASSERT_NE(zwlrForm->DBGrid1->currentRecord(), nullptr);
                // After adding, the title list stands on the new title, so the next button hands
                // that one to the employee editor.
                EXPECT_EQ(zwlrForm->DBGrid1->currentRecord()->str(q("职务名称")), q("瑜伽教练"));
                zwlrForm->SpeedButton3->click();
            });
            e->SpeedButton1->click();
            EXPECT_EQ(e->ComboBox1->currentText(), q("瑜伽教练"));
            // The three titles of the fixture plus the new one. Unlike the search box, the editor
            // offers no entry for all titles.
            EXPECT_EQ(e->ComboBox1->count(), 4);
            e->BitBtn1->click();
        });
        yuangszForm->SpeedButton1->click();
        // The list has moved to the employee just added, so the user sees the result without
        // searching.
        const Row *current = yuangszForm->DBGrid1->currentRecord();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->str(q("姓名")), q("赵六"));
        yuangszForm->SpeedButton6->click();
    });
    mainForm->N38->trigger();
    // If the editor had never opened, the checks inside the callbacks would have been skipped in
    // silence.
    ASSERT_TRUE(editorShown);
    // A single box in the whole run: the empty title was refused, and the new name raised no
    // question about a duplicate.
    EXPECT_EQ(boxes.texts, QStringList{q("职务名称不能为空！")});
    const Rows r = db().query(q("select * from [员工设置] where [姓名]='赵六'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().str(q("职务")), q("瑜伽教练"));
    EXPECT_EQ(r.first().str(q("联系电话")), q("13900000000"));
    EXPECT_EQ(r.first().str(q("状态")), q("正常"));
}

TEST_F(EmployeeWindows, ModifyingAnEmployeeWhoseTitleWasDeletedAsksForATitle) {
    // The title goes from the table of titles while 王五 keeps the text 前台 in his own row.
    db().exec(q("delete from [职务] where [职务名称]='前台'"));
    yuangszForm->prepare();
    search("所有职务", "王五");
    TyglrForm *e = yglrForm;
    // Needs a current record, which the search for 王五 has just provided.
    e->prepareModify(*yuangszForm->DBGrid1->currentRecord());
    EXPECT_EQ(e->AddMode, TyglrForm::Modifying);
    EXPECT_EQ(e->RecordId, idOf("王五"));
    // His old title matches no entry any more, so nothing is selected. Saving then fails on the
    // title check instead of quietly giving him some other title.
    EXPECT_EQ(e->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(e->Edit1->text(), q("王五"));
    {
        test::MessageBoxes boxes;
        e->BitBtn1->click();
        EXPECT_EQ(boxes.texts, QStringList{q("所任职务不能为空！")});
    }
    e->ComboBox1->setCurrentText(q("教练"));
    e->ComboBox2->setCurrentText(q("离职"));
    e->BitBtn1->click();
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [员工设置] where [姓名]='王五' and [职务]='教练' and [状态]='离职'")), 1);
    // the list was read again under its filter: the name search, and who left hidden
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(EmployeeWindows, ASecondEmployeeOfAKnownNameIsSavedOnlyWhenConfirmed) {
    yuangszForm->prepare();
    TyglrForm *e = yglrForm;
    e->prepareAdd();
    e->Edit1->setText(q("张三"));
    e->ComboBox1->setCurrentText(q("前台"));
    {
        test::MessageBoxes boxes;
        // Answers no to the question. Where a test sets no answer, the question counts as
        // confirmed, as the second attempt below shows.
        boxes.answer(false);
        e->BitBtn1->click();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.last(), kDuplicateEmployeeQuestion);
    }
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [员工设置] where [姓名]='张三'")), 1);
    {
        test::MessageBoxes boxes;
        // The editor still holds what was typed, so pressing the button again asks once more and
        // now saves.
        e->BitBtn1->click();
        EXPECT_EQ(boxes.texts.size(), 1);
    }
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [员工设置] where [姓名]='张三'")), 2);

    // Changing an employee without touching his name asks nothing.
    search("所有职务", "王五");
    // The check for a known name leaves out the employee being changed, or each save would ask
    // about his own name.
    e->prepareModify(*yuangszForm->DBGrid1->currentRecord());
    test::MessageBoxes boxes;
    e->BitBtn1->click();
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(EmployeeWindows, DeletingAsksFirst) {
    yuangszForm->prepare();
    search("所有职务", "王五");
    {
        test::MessageBoxes boxes;
        boxes.answer(false);
        yuangszForm->SpeedButton3->click();
        EXPECT_EQ(boxes.captions, QStringList{q("删除")});
    }
    // After the refused question the row must still be in the table.
    EXPECT_GT(idOf("王五"), 0);
    {
        test::MessageBoxes boxes;
        yuangszForm->SpeedButton3->click();
        EXPECT_EQ(boxes.last(), q("是否要删除当前记录？"));
    }
    // 0 means that no row was found. The list below is empty because the search for 王五 is still in
    // force.
    EXPECT_EQ(idOf("王五"), 0);
    EXPECT_TRUE(listed().isEmpty());
    test::MessageBoxes boxes;
    yuangszForm->SpeedButton3->click();  // nothing left to delete: nothing asked
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(EmployeeWindows, ThePrintedListIsTheGridsRows) {
    yuangszForm->prepare();
    // One row remains: 张三丰 has left, and the title 教练员 is not an exact match.
    search("教练", "");
    printing::Document doc;
    bool previewed = false;
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        previewed = true;
        // The report follows the list's present rows, so it has to be laid out while the search
        // above is in force.
        doc = ygxxreportForm->QuickRep1->prepare();
        w->close();
    });
    yuangszForm->SpeedButton5->click();
    ASSERT_TRUE(previewed);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].rows(), 1);
    const QStringList texts = doc.pages[0].texts();
    // The heading and the column titles come first, followed by values of the one row found.
    for (const char *t : {"员工信息列表", "员工姓名", "职务", "联系电话", "联系地址", "状态", "备注", "张三", "教练"})
        EXPECT_TRUE(texts.contains(q(t))) << t;
    EXPECT_FALSE(texts.contains(q("王五")));
    const QString pdf = folder->file(q("staff.pdf"));
    EXPECT_EQ(printing::writePdf(doc, pdf), QString());
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    search("所有职务", "无此人");  // printed even when empty
    // Laid out directly, without the preview: an empty list still gives one page.
    EXPECT_EQ(ygxxreportForm->QuickRep1->prepare().pageCount(), 1);
}
