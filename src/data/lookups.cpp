/*
 * Runs the shared SQL texts for a single row and builds the search condition on card number or
 * name. The row lookups bind their argument, if they take one, under the name used in the text,
 * and first() turns an empty result into nullopt.
 */
#include "data/lookups.h"

namespace yoga {

namespace {
std::optional<Row> first(const Rows &r) {
    // Rows::first() needs at least one row, so the empty case leaves before it.
    if (r.empty()) return std::nullopt;
    return r.first();
}
}  // namespace

std::optional<Row> memberRow(Db &db, const QString &cardNumber) {
    return first(db.query(sql::kMemberByCard, {{QStringLiteral("hykh"), cardNumber}}));
}

std::optional<Row> cardTypeRow(Db &db, const QString &typeName) {
    return first(db.query(sql::kCardTypeByName, {{QStringLiteral("lxmc"), typeName}}));
}

std::optional<Row> goodsRow(Db &db, const QString &code) {
    return first(db.query(sql::kGoodsByCode, {{QStringLiteral("spbh"), code}}));
}

std::optional<Row> otherSettingsRow(Db &db) { return first(db.query(sql::kOtherSettings)); }

Condition cardOrNameContains(const QString &text) {
    const QString t = text.trimmed();
    return Condition::anyOf(
        {Condition::contains(QStringLiteral("会员卡号"), t), Condition::contains(QStringLiteral("会员姓名"), t)});
}

}  // namespace yoga
