// The maintenance dialogs driven by their controls: backup with the folder
// tree, restore with the file dialog, compaction and cleanup behind the wait
// window, and the rights that open them.
#include "access/session.h"
#include "app/mainwindow.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "maintenance/backup.h"
#include "maintenance/maintenance.h"
#include "maintenance/restore.h"
#include "maintenance/selctdirectory.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/ysgc.h"
#include "support/windows.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// What the wait window showed, and how often it painted.
class WaitWatch : public QObject {
public:
    // The wait window and its panel are global forms, so they are watched from outside through
    // event filters, installed on both because showing is an event of the form and painting one of
    // the panel.
    WaitWatch() {
        ysgcForm->installEventFilter(this);
        ysgcForm->Panel1->installEventFilter(this);
    }
    // Both widgets outlive this local object. The filters come off while it is still whole, so no
    // event reaches a half-destroyed watcher.
    ~WaitWatch() override {
        ysgcForm->removeEventFilter(this);
        ysgcForm->Panel1->removeEventFilter(this);
    }
    // One "title|text" entry for each Show event, so the length of the list also tells how often
    // the window came up.
    QStringList shown;
    int paints = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        // The texts are read at the moment of the Show event, so the caption and the panel text
        // must be set before the window is shown. A text set afterwards would be missing here.
        if (o == ysgcForm && e->type() == QEvent::Show) shown << ysgcForm->windowTitle() + q("|") + ysgcForm->Panel1->text();
        if (o == ysgcForm->Panel1 && e->type() == QEvent::Paint) ++paints;
        // False passes the event on to the widget; true would swallow it, and the window would
        // neither react to being shown nor paint.
        return false;
    }
};
}  // namespace

class MaintenanceWindows : public test::WindowTest {
protected:
    // Every test starts with member 0001 on the desk. The ASSERT matters for the tests that expect
    // an empty desk at the end: without it they would also pass if the member had never been
    // shown.
    void SetUp() override {
        WindowTest::SetUp();
        test::addMember(db(), q("0001"));
        frontDesk().showMember(q("0001"));
        ASSERT_TRUE(frontDesk().memberShown());
    }
    // The folder is made on demand, because the dialogs only name it. mkpath succeeds on a folder
    // that already exists, so repeated calls do no harm.
    QString backupFolder() {
        QDir().mkpath(defaultBackupFolder());
        return defaultBackupFolder();
    }
};

// The tree reaches the whole file system: the desktop first and open, then
// the home folder, the folders disks are mounted on and the root, from which
// a folder outside the home folder is chosen.
TEST_F(MaintenanceWindows, ABackupGoesToTheFolderChosenInTheTreeAndAFailureKeepsTheDialogOpen) {
    QTemporaryDir home, outside;
    // HOME belongs to the whole process, so the old value is kept and put back after the dialog
    // closes.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString chosen = home.filePath(q("Desktop/备份盘"));
    const QString elsewhere = outside.filePath(q("U盘/备份"));  // under the root only
    QDir().mkpath(chosen);
    QDir().mkpath(elsewhere);

    test::MessageBoxes boxes;
    QStringList seen, tops;
    test::whenShown(q("backupForm"), [&](QWidget *) {
        TbackupForm *f = backupForm;
        seen << f->Edit1->text();
        // Opens the folder dialog, picks a folder and accepts. Each call adds three entries to
        // seen: whether the first top row is open, whether anything is selected on opening, and
        // the path that arrived in Edit1.
        const auto choose = [&](const QString &folder) {
            test::whenShown(q("selctdirectoryForm"), [&, folder](QWidget *) {
                TselctdirectoryForm *c = selctdirectoryForm;
                QTreeView *tree = c->ShellTreeView1;
                // Emptied on each opening, so the checks at the end see the rows of the last one
                // only.
                tops.clear();
                for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r)
                    tops << c->folderPath(tree->model()->index(r, 0, tree->rootIndex()));
                // Noted before the selection below. The second value must be 0 on each opening,
                // which shows that a folder picked earlier does not stay selected.
                seen << QString::number(tree->isExpanded(tree->model()->index(0, 0, tree->rootIndex())))
                     << QString::number(tree->selectionModel()->hasSelection());
                if (!folder.isEmpty())
                    tree->selectionModel()->select(c->folderIndex(folder),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                c->BitBtn1->click();
            });
            f->BitBtn2->click();
            seen << f->Edit1->text();
        };
        choose({});  // nothing selected: an empty path
        choose(chosen);
        // A folder that does not exist makes the backup fail. The dialog is still visible
        // afterwards, which adds the lone "1" to seen, and the same dialog then takes a good
        // folder.
        f->Edit1->setText(home.filePath(q("missing")));
        f->BitBtn1->click();
        seen << QString::number(f->isVisible());
        choose(elsewhere);
        f->BitBtn1->click();
    });
    mainForm->runNavigation(q("数据备份"));
    // Put back before the first ASSERT, which leaves the function when it fails and would keep
    // later tests on a deleted home folder.
    qputenv("HOME", savedHome);

    EXPECT_EQ(seen, (QStringList{defaultBackupFolder(), q("1"), q("0"), QString(), q("1"), q("0"), chosen, q("1"),
                                 q("1"), q("0"), elsewhere}));
    // Desktop, home and root make three. The loop below takes what lies between: with 3 rows
    // mid(2, 0) is empty, with 5 rows it yields rows 2 and 3.
    ASSERT_GE(tops.size(), 3);
    EXPECT_EQ(tops.first(), home.filePath(q("Desktop")));
    EXPECT_EQ(tops.at(1), home.path());
    EXPECT_EQ(tops.last(), q("/"));
    for (const QString &mounted : tops.mid(2, tops.size() - 3))
        EXPECT_TRUE(mounted == q("/media") || mounted == q("/mnt") || mounted.startsWith(q("/run/media/")))
            << mounted.toStdString();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[0].startsWith(q("数据备份失败："))) << boxes.texts[0].toStdString();
    EXPECT_EQ(boxes.texts[1], q("恭喜，您已经备份数据成功！"));
    EXPECT_FALSE(backupForm->isVisible());
    // The backup is compared byte for byte with the open database file.
    EXPECT_EQ(test::fileBytes(elsewhere + q("/yoga.qzb")), test::fileBytes(db().path()));
    EXPECT_TRUE(frontDesk().memberShown());  // a backup leaves the desk as it is
}

TEST_F(MaintenanceWindows, ARestoreRefusesAForeignFileThenTakesTheChosenBackupAndClearsTheDesk) {
    // The backup is taken while only 0001 exists, and 0002 is added afterwards. Its absence at the
    // end proves that the old state came back.
    ASSERT_FALSE(BackupDatabase(db(), backupFolder()));
    test::addMember(db(), q("0002"));
    frontDesk().showMember(q("0002"));
    const QString backup = backupFolder() + q("/yoga.qzb");

    test::MessageBoxes boxes;
    QStringList seen;
    test::whenShown(q("restoreForm"), [&](QWidget *) {
        TrestoreForm *f = restoreForm;
        seen << f->Edit1->text();
        f->BitBtn1->click();  // the folder itself
        // Blanks alone count as no name: the dialog stays open and the focus returns to the field.
        f->Edit1->setText(q("  "));
        f->BitBtn1->click();
        seen << QString::number(f->isVisible()) << QString::number(f->focusWidget() == f->Edit1);
        test::whenShown(q("OpenDialog1"), [&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            seen << QDir(d->directory()).absolutePath() << d->nameFilters().join(';');
            // fileNameEdit is the object name of the input line inside Qt's own file dialog, so
            // this step needs that dialog and not the one of the desktop.
            d->findChild<QLineEdit *>(q("fileNameEdit"))->setText(backup);  // typed as the file name
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog *>(d)->accept();
        });
        f->BitBtn2->click();
        seen << f->Edit1->text();
        f->BitBtn1->click();
    });
    mainForm->runNavigation(q("数据恢复"));

    EXPECT_EQ(seen, (QStringList{defaultBackupFolder(), q("1"), q("1"), QDir(defaultBackupFolder()).absolutePath(),
                                 q("*.qzb (*.qzb)"), backup}));
    EXPECT_EQ(boxes.texts, (QStringList{kNotProgramDataFile, q("恢复文件名称不能为空！"), q("恭喜，您已经恢复数据成功！")}));
    EXPECT_FALSE(restoreForm->isVisible());
    EXPECT_FALSE(frontDesk().memberShown());
    EXPECT_TRUE(test::memberValue(db(), q("0002"), q("会员卡号")).isNull());
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员卡号")).toString(), q("0001"));
}

TEST_F(MaintenanceWindows, CompactionRunsBehindTheWaitWindowAndAFailureLeavesTheDeskAsItWas) {
    {
        // Fills the file with 1000 long rows that are deleted again below. SQLite keeps the freed
        // pages in the file, which gives the compaction something to give back.
        Transaction t(db());
        for (int i = 0; i < 1000; ++i)
            test::addMember(db(), q("D%1").arg(i), {{q("备注说明"), QString(200, QChar(u'注'))}});
        t.commit();
    }
    db().exec(q("delete from [会员信息] where [会员卡号] like 'D%'"));
    const qint64 before = QFileInfo(db().path()).size();
    const QString path = db().path();
    db().setBusyTimeout(50);  // told at once rather than after waiting for the lock
    db().open(path, Config::databasePassword());
    // Shown again on the reopened connection, since the first press below must leave this member
    // and his open grid untouched.
    frontDesk().showMember(q("0001"));
    Db other;  // another program reading the file
    other.open(db().path(), Config::databasePassword());

    test::MessageBoxes boxes;
    WaitWatch wait;
    QStringList memo;
    test::whenShown(q("sjysForm"), [&](QWidget *) {
        memo = sjysForm->Memo1->toPlainText().split(QLatin1Char('\n'));
        // BEGIN alone locks nothing in SQLite. The select takes the read lock and the open
        // transaction holds it until COMMIT, so the first compaction fails and the second goes
        // through.
        other.execScript(q("BEGIN"));
        other.query(q("select count(*) from [会员信息]"));
        sjysForm->BitBtn1->click();
        EXPECT_TRUE(sjysForm->isVisible());
        EXPECT_EQ(frontDesk().shownCard(), q("0001"));
        EXPECT_TRUE(korvtDMForm->ADOQ_hyczjl->isOpen());  // the member's grids as they were
        other.execScript(q("COMMIT"));
        sjysForm->BitBtn1->click();
    });
    mainForm->runNavigation(q("数据压缩"));

    // value() gives an empty string past the end, so a wrong number of lines fails these checks
    // instead of crashing.
    EXPECT_EQ(memo.size(), 6);
    EXPECT_EQ(memo.value(0), q("    "));
    EXPECT_EQ(memo.value(5), q("它所有窗口。"));
    EXPECT_EQ(boxes.texts, (QStringList{kCompactionFailed, q("恭喜，您已经压缩数据成功！")}));
    // One entry for each press: the wait window appears for the failed run as well.
    EXPECT_EQ(wait.shown, (QStringList(2, q("压缩数据|正在压缩，请稍候......"))));
    // A window can be shown without being drawn while the work blocks the event loop; a paint of
    // the panel proves that its text reached the screen.
    EXPECT_GT(wait.paints, 0);
    EXPECT_FALSE(ysgcForm->isVisible());
    EXPECT_FALSE(sjysForm->isVisible());
    EXPECT_FALSE(frontDesk().memberShown());
    EXPECT_LT(QFileInfo(db().path()).size(), before);
}

TEST_F(MaintenanceWindows, CleanupEmptiesTheJournalsBehindTheWaitWindowAndClearsTheDesk) {
    // The journals get rows first, or the zero counts at the end would prove nothing.
    test::addDefaultRows(db(), test::kJournals);
    test::MessageBoxes boxes;
    WaitWatch wait;
    test::whenShown(q("sjqlForm"), [&](QWidget *) { sjqlForm->BitBtn1->click(); });
    mainForm->runNavigation(q("数据清理"));

    EXPECT_EQ(boxes.texts, QStringList{q("数据清理完毕！")});
    EXPECT_EQ(wait.shown, QStringList{q("清理数据|正在清理，请稍候......")});
    EXPECT_FALSE(sjqlForm->isVisible());
    EXPECT_FALSE(frontDesk().memberShown());
    for (const QString &t : test::kJournals)
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [") + t + q("]")), 0) << t.toStdString();
}

TEST_F(MaintenanceWindows, EachFunctionAsksForItsRight) {
    setOperatorName(q("前台"));
    for (const char *caption : {"数据备份", "数据恢复", "数据压缩", "数据清理"}) {
        // A new recorder for each caption, so each list holds just the one refusal. The caption
        // serves both as the navigation entry and as part of the message, as in
        // "对不起，您无权进行数据备份操作！".
        test::MessageBoxes boxes;
        mainForm->runNavigation(q(caption));
        EXPECT_EQ(boxes.texts, QStringList{q("对不起，您无权进行") + q(caption) + q("操作！")});
    }
    // The element type is spelled out because the four forms have different classes and no common
    // type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{backupForm, restoreForm, sjysForm, sjqlForm})
        EXPECT_FALSE(w->isVisible());
}
