#pragma once
// Small fixtures of the front-desk tests: members, card types, settings.

#include "data/db.h"

#include <QDate>

namespace yoga::desk {

// The fixtures' clock day (a Monday).
inline const QDate kToday(2026, 12, 21);

// A member "可用" without birthday, card type or dates; extra columns override.
void addMember(Db &db, const QString &card, const Params &extra = {});
// A card type with its visits and days; extra columns override (time window).
void addCardType(Db &db, const QString &name, int visits, int days, const Params &extra = {});
void setReminderDays(Db &db, int birthday, int expiry, int locker);
qint64 scalar(Db &db, const QString &sql, const Params &params = {});
// A member's column.
QVariant memberValue(Db &db, const QString &card, const QString &column);

}  // namespace yoga::desk
