#pragma once
// The changes of one member chosen in the member list: cancellation and its
// taking back, the move to a new card number with the whole history, and
// the super user's adjustment of expiry, points and remaining visits.

#include "data/refusal.h"

#include <QDate>
#include <QString>

namespace yoga {
class Db;
class Row;

// 注销 sets 会员状态 "禁用", 撤销注销 "可用" (whatever it was). Returns the
// message the window shows after it, or the refusal when the member is gone.
struct StateChanged {
    Refusal refusal;
    QString message;
};
StateChanged setMemberCancelled(Db &db, const QString &card, bool cancelled);

// CardChangeCascade: every journal row of the old card, the locker's current
// renter and the member row move to the trimmed new number, in one
// transaction. The refusals name the field (Edit1); nothing is written then.
Refusal CardChangeCascade(Db &db, const QString &oldCard, const QString &newCardTyped);

// The adjustment is for opened cards: the refusal for a member row that was
// never opened, empty otherwise.
Refusal checkAdjustable(const Row &member);
// The adjustment's values as typed; empty counts are 0, an invalid expiry
// removes it (the card then never expires). Points may be below zero; an
// expiry outside the stored days, or a number an integer cannot hold, is
// refused with nothing written.
struct Adjustment {
    QDate expiry;
    QString points, visits;
};
Refusal adjustMember(Db &db, const QString &card, const Adjustment &a);

}  // namespace yoga
