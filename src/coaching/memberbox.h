#pragma once
// The member group "会员信息" the purchase and lesson windows share: the card
// (filled by the opener or the picker, never typed), the picker's button,
// name, type, expiry, lessons left and state.

#include "frontdesk/frontdesk.h"

#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace yoga {
class Db;

struct MemberBox {
    QLineEdit *Edit1 = nullptr;
    QToolButton *picker = nullptr;
    QLabel *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr;

    // The group with its controls, the picker's button named pickerName.
    QGroupBox *build(QWidget *parent, const QString &pickerName);
    void clear() const;
    // The member shown at the front desk, as its panel shows him.
    void fillFromDesk(Db &db) const;
    // The member of a card as stored; false (nothing changed) when it is gone.
    bool fillFromCard(Db &db, const QString &card) const;
    QString card() const;

private:
    void show(Db &db, const std::function<QString(PanelField)> &text) const;
};

}  // namespace yoga
