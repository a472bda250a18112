/*
 * Turns a LockerReceipt into ten lines of text and previews them on a narrow slip.
 * PrintLockerReceipt adds the club's details, lockerReceiptLabels builds the texts and fill hands
 * them to the labels the constructor laid out. Texts and labels are matched by position alone, so
 * both lists have to keep the same order and length.
 */
#include "lockers/czygreport.h"

#include "data/korvtdm.h"
#include "data/money.h"
#include "printing/slip.h"
#include "settings/clubinfo.h"
#include "ui/widgets.h"

namespace yoga {

TczygreportForm *czygreportForm = nullptr;

TczygreportForm::TczygreportForm(QWidget *parent) : ReportForm(QStringLiteral("出租衣柜"), parent) {
    setObjectName(QStringLiteral("czygreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    // A slip from the roll: 80.4 mm, longer when a long name or address needs it.
    r.page = PageSetup::slip(57.9, 80.4);
    r.page.margins = QMarginsF(5, 5, 5, 5);
    r.font = ui::songti(9);
    // The title, then one line each.
    slip = printing::slipLines(r, {&QRLabel1, &QRLabel2, &QRLabel3, &QRLabel4, &QRLabel5, &QRLabel6, &QRLabel7,
                                   &QRLabel8, &QRLabel9, &QRLabel10},
                               5.5);
}

void TczygreportForm::fill(const QStringList &texts) { printing::fillSlip(slip, texts); }

QStringList lockerReceiptLabels(const LockerReceipt &in) {
    const auto day = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    QString line6;
    // A temporary rental shows its type here instead of a sum, so in.amount is ignored for it. The
    // line is filled for each kind, which keeps the later lines in their places.
    switch (in.kind) {
    case LockerReceiptKind::LongTermRental: line6 = QStringLiteral("收费租金:") + moneyLabel(in.amount); break;
    case LockerReceiptKind::TemporaryRental: line6 = QStringLiteral("出租类型:临时租用"); break;
    case LockerReceiptKind::Renewal: line6 = QStringLiteral("续费金额:") + moneyLabel(in.amount); break;
    }
    return {in.kind == LockerReceiptKind::Renewal ? QStringLiteral("衣柜续费") : QStringLiteral("出租衣柜"),
            QStringLiteral("衣柜编号:") + in.number,
            QStringLiteral("衣柜名称:") + in.name,
            QStringLiteral("租用会员:") + in.renter + QStringLiteral("(") + in.card + QStringLiteral(")"),
            QStringLiteral("衣柜押金:") + moneyLabel(in.deposit),
            line6,
            QStringLiteral("起始日期:") + day(in.start),
            QStringLiteral("结束日期:") + day(in.end),
            QStringLiteral("电话:") + in.clubPhone,
            QStringLiteral("地址:") + in.clubAddress};
}

// The receipt is taken by value, so the club's details go into a copy and the caller's receipt
// stays unchanged. Both korvtDMForm and czygreportForm must have been created before this call.
void PrintLockerReceipt(LockerReceipt receipt) {
    const ClubInfo club = readClubInfo(korvtDMForm->mainADOC);
    receipt.clubPhone = club.phone;
    receipt.clubAddress = club.address;
    czygreportForm->fill(lockerReceiptLabels(receipt));
    czygreportForm->QuickRep1->Preview();
}

}  // namespace yoga
