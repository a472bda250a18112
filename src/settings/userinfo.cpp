#include "settings/userinfo.h"

#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TuserinfoForm *userinfoForm = nullptr;

ClubInfo readClubInfo(Db &db) {
    const Rows r = db.query(QStringLiteral("select * from [用户信息]"));
    if (r.empty()) return {};
    const Row &row = r.first();
    return {row.str(QStringLiteral("用户名称")), row.str(QStringLiteral("联系电话")),
            row.str(QStringLiteral("电子邮箱")), row.str(QStringLiteral("公司网址")),
            row.str(QStringLiteral("联系地址"))};
}

QString saveClubInfo(Db &db, const ClubInfo &info) {
    if (info.name.trimmed().isEmpty()) return QStringLiteral("用户名称不能为空！");
    db.exec(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,[公司网址]=:gswz,"
                           "[联系地址]=:lxdz"),
            {{QStringLiteral("yhmc"), info.name.trimmed()},
             {QStringLiteral("lxdh"), info.phone.trimmed()},
             {QStringLiteral("dzyx"), info.mail.trimmed()},
             {QStringLiteral("gswz"), info.web.trimmed()},
             {QStringLiteral("lxdz"), info.address.trimmed()}});
    return {};
}

TuserinfoForm::TuserinfoForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("userinfoForm"));
    setWindowTitle(QStringLiteral("用户信息设置"));
    setModal(true);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    Edit4 = ui::edit(this, QStringLiteral("Edit4"));
    Edit5 = ui::edit(this, QStringLiteral("Edit5"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *group = new QGroupBox(QStringLiteral("用户信息"), this);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("用户名称："), Edit1);
    ui::addRow(grid, QStringLiteral("联系电话："), Edit2);
    ui::addRow(grid, QStringLiteral("电子邮箱："), Edit3);
    ui::addRow(grid, QStringLiteral("公司网址："), Edit4);
    ui::addRow(grid, QStringLiteral("联系地址："), Edit5);
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(buttons);
    resize(380, 240);
    connect(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TuserinfoForm::open_() {
    const ClubInfo c = readClubInfo(korvtDMForm->mainADOC);
    Edit1->setText(c.name);
    Edit2->setText(c.phone);
    Edit3->setText(c.mail);
    Edit4->setText(c.web);
    Edit5->setText(c.address);
    exec();
}

void TuserinfoForm::BitBtn1Click() {
    const ClubInfo c{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
    const QString refusal = saveClubInfo(korvtDMForm->mainADOC, c);
    if (!refusal.isEmpty()) {
        ui::error(refusal, this);
        Edit1->setFocus();
        return;
    }
    ClubName = c.name.trimmed();
    frontDesk().showClub(ClubName);
    accept();
}

}  // namespace yoga
