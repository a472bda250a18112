#pragma once
// What every test stands on: a fresh program folder with a new database,
// the data module open on it, and (for window tests) the program's windows.

#include "data/db.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

class QTimer;
class QWidget;
#include <functional>
#include <memory>

namespace yoga::test {

// The initial super-user password of test databases.
inline const QString kInitialPassword = QStringLiteral("0472");

// A temporary program folder holding data/yoga.qzd, made with the defaults.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return dir.path(); }
    QString file(const QString &relative) const;

private:
    QTemporaryDir dir;
};

// The data module open on a fresh database; the clock fixed at a known day.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Db &db();
    std::unique_ptr<ProgramFolder> folder;
};

// As DataTest, with every window of the program created (hidden) and the
// super user logged in.
class WindowTest : public DataTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Answers the message boxes a step shows: each box's text is recorded and it
// is answered with OK (true) or Cancel (false) from the queue, OK when empty.
class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();
    void answer(bool ok) { answers.append(ok); }
    QStringList texts;
    QStringList captions;  // each box's caption, in the same order
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    // Runs for each box while it is up, before it is answered.
    std::function<void(const QString &text)> onBox;

private:
    void poll();
    QList<bool> answers;
    QTimer *timer;
};

// Runs fn while a modal dialog of the given object name is up, after it shows.
void whenShown(const QString &objectName, std::function<void(QWidget *)> fn);

// Inserts a row into a table from column/value pairs (fixtures only).
void insertRow(Db &db, const QString &table, const Params &values);

}  // namespace yoga::test
