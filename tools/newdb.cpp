// yoga-newdb PATH: writes a new, keyed club database at PATH.
#include "data/config.h"
#include "data/db.h"
#include "maintenance/newdatabase.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: yoga-newdb PATH\n");
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    // The keys come from the program's INI file beside the target's data folder
    // when there is one, else from the defaults.
    yoga::Config::setProgramFolder(QFileInfo(QFileInfo(path).absolutePath()).absolutePath());
    try {
        yoga::createDatabase(path, yoga::Config::databasePassword(), yoga::Config::initialSuperUserPassword());
    } catch (const yoga::DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
