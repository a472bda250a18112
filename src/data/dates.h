#pragma once
// The days the program stores, which are the days its date fields allow.
// The stored text keeps four-digit years, so that it sorts as the dates do;
// the fields' first day is the one after the day that stands for an empty
// field. Every rule that stores a date it is given, or one it moves by a day
// count, asks here before its first write.

#include "data/refusal.h"

#include <QDate>
#include <QString>

namespace yoga {

inline const QDate kFirstStoredDate(1752, 9, 15);
inline const QDate kLastStoredDate(9999, 12, 31);

// A day between the first and the last stored day.
bool storableDate(const QDate &d);
// The day `days` after `from` (before it when negative) is one.
bool storableDate(const QDate &from, qint64 days);

// A typed date the stored form cannot hold: "<caption>不正确！", back to its
// field. No date (a field emptied) passes: each rule says what that means.
Refusal dateRefusal(const QDate &d, const QString &caption, const QString &control);

}  // namespace yoga
