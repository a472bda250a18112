/*
 * Holds three small dialogs and the opener of the manual. The first stores the chosen input method
 * in the INI file and leaves the running program as it is, as its own note about the restart says;
 * the other two only show text. The dialogs share no state, and each has a global pointer that is
 * null until it is assigned.
 */
#include "settings/srf.h"

#include "data/config.h"
#include "settings/inputmethod.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace yoga {

TsrfForm *srfForm = nullptr;
TbqxxForm *bqxxForm = nullptr;
TxtjsForm *xtjsForm = nullptr;

TsrfForm::TsrfForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("srfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));
    setModal(true);
    ComboBox1 = ui::dropDownList(this, QStringLiteral("ComboBox1"));
    ComboBox1->addItems(installedInputMethods());
    // Filling an empty combo box makes its first entry current. The index -1 undoes that, so no
    // method looks chosen before the operator picks one.
    ComboBox1->setCurrentIndex(-1);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    BitBtn1->setDefault(true);
    auto *lay = new QVBoxLayout(this);
    // This label is made without a parent; the layout, already installed on the dialog, gives it
    // one and with it an owner.
    lay->addWidget(new QLabel(QStringLiteral("请选择输入法：")));
    lay->addWidget(ComboBox1);
    lay->addWidget(new QLabel(QStringLiteral("注：软件重启后输入法设置生效！")));
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    lay->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The text of the entry is stored, not its index, so the setting does not depend on the order in
// which the methods are listed. With nothing picked the text is empty, and that is what gets
// written.
void TsrfForm::BitBtn1Click() {
    Config::writeIni(QStringLiteral("Input"), ComboBox1->currentText().trimmed());
    accept();
}

// Has no button of its own: it is closed by the window frame or by Esc, which QDialog turns into a
// reject.
TbqxxForm::TbqxxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bqxxForm"));
    setWindowTitle(QStringLiteral("版权信息"));
    setModal(true);
    auto *lay = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Velmora瑜伽会所管理系统"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(ui::zhongsong(16));
    title->setAlignment(Qt::AlignCenter);
    lay->addWidget(title);
    auto *version = new QLabel(QStringLiteral("5.4版"), this);
    version->setAlignment(Qt::AlignCenter);
    lay->addWidget(version);
    resize(360, 160);
}

TxtjsForm::TxtjsForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xtjsForm"));
    setWindowTitle(QStringLiteral("软件简介"));
    setModal(true);
    auto *title = new QLabel(QStringLiteral("Velmora瑜伽会所管理系统介绍"), this);
    title->setFont(ui::zhongsong(14));
    title->setAlignment(Qt::AlignCenter);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The text can still be selected and copied, just not changed.
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(tool-tip-base); }"));
    // The adjacent literals join into one string. Only the "\n\n" pairs start a new paragraph; the
    // line ends of the source leave no trace in the text.
    Memo1->setPlainText(QStringLiteral(
        "Velmora瑜伽会所管理系统是为瑜伽会所设计的会员、收费与教练管理系统。\n\n"
        "前台刷卡即可查看会员信息与提醒，按卡类型规则登记上课；会员交费、续费、储值、消费、积分兑换、"
        "私教课程、衣柜出租与请假一应俱全。\n\n"
        "系统操作简便，报表与查询功能强大：营业报表、来访统计、消费统计、员工业绩等均可预览打印，"
        "并支持短信提醒与数据备份。"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("关闭"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addWidget(Memo1);
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1});
    lay->addLayout(buttons);
    resize(420, 320);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void openManual(QWidget *parent) {
    const QString file = QDir(Config::programFolder()).filePath(QStringLiteral("readme.htm"));
    // A folder of that name fails this test too and gets the same message as a missing file.
    if (!QFileInfo(file).isFile()) {
        ui::error(QStringLiteral("操作手册不存在！"), parent);
        return;
    }
    // fromLocalFile turns the path into a proper file URL, with drive letters and special
    // characters handled, which a plain QUrl made from the text would not do.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace yoga
