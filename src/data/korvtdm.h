#pragma once
// The data module: the one connection and the datasets the windows share.

#include "data/dataset.h"


namespace yoga {

class TkorvtDMForm : public QObject {
    Q_OBJECT
public:
    explicit TkorvtDMForm(QObject *parent = nullptr);

    Db mainADOC;
    // The scratch query and dataset: SQL set at each use.
    Dataset *ADOQ_change;
    Dataset *ADODS_list;

    Dataset *ADODS_ygsz;
    Dataset *ADODS_qtsz;
    Dataset *ADODS_splb;
    Dataset *ADODS_spqd;
    Dataset *ADODS_spqdlb;
    Dataset *ADODS_xzsp;
    Dataset *ADODS_hyxx;
    Dataset *ADODS_jsrxx;
    Dataset *ADOQ_hykhxx;
    Dataset *ADODS_sjtx;
    Dataset *ADODS_listhyxx;
    Dataset *ADODS_listsjtx;
    Dataset *ADODS_hysjhz;
    Dataset *ADOQ_hysjmx;
    Dataset *ADOQ_gmjl;
    Dataset *ADOQ_gmmx;
    Dataset *ADOQ_hyczjl;
    Dataset *ADOQ_xfsjjl;
    Dataset *ADOQ_sjhzjl;
    Dataset *ADODS_hytx;
    Dataset *ADODS_tmphydj;
    Dataset *ADOQ_hydjxx;
    Dataset *ADOQ_hyxf;
    Dataset *ADODS_tmphyxf;
    Dataset *ADODS_xssp;
    Dataset *ADOQ_dhsp;
    Dataset *ADODS_tmpdhsp;
    Dataset *ADOQ_hycz;
    Dataset *ADOQ_hylfmx;
    Dataset *ADODS_hyzjlf;
    Dataset *ADODS_tjfx;
    Dataset *ADOQ_hyxftj;
    Dataset *ADOQ_hyxfqk;
    Dataset *ADOQ_gmsjqk;
    Dataset *ADOQ_dhsptj;
    Dataset *ADOQ_yjmx;
    Dataset *ADOQ_yjph;
    Dataset *ADODS_ygzt;
    Dataset *ADOQ_findgzqx;
    Dataset *ADOQ_spxx;
    Dataset *ADOQ_hyqjhykh;
    Dataset *ADOQ_hyklxxx;
    Dataset *ADODS_sjxm;
    Dataset *ADOQ_gmsj;
    Dataset *ADOQ_sjxf;
    Dataset *ADOQ_ygcz;
    Dataset *ADODS_fwyg;
    Dataset *ADOQ_sjxsmx;
    Dataset *ADOQ_sjxsph;
    Dataset *ADOQ_sjskmx;
    Dataset *ADOQ_sjskph;
    Dataset *ADOQ_jlskmx;
    Dataset *ADOQ_jlskph;
    Dataset *ADOQ_ygfwmx;
    Dataset *ADOQ_ygfwph;
    Dataset *ADOQ_hylfhz;
    Dataset *ADOQ_ygbhxx;

    // A dataset by name (the shared ones and those the windows add).
    Dataset *dataset(const QString &name) const;
    // Datasets of single windows live here too, under their names.
    Dataset *add(const QString &name, const QString &sql);
    // Every dataset closed, as when the connection closes: nothing then
    // reads from the connection until a window opens its datasets again.
    // Returns those that were open (Dataset::reopen opens them as they were).
    QVector<Dataset *> closeDatasets();
};

extern TkorvtDMForm *korvtDMForm;

// The tables of the program's schema.
QStringList programTables();

// Creates the data module when there is none and opens the database with the
// password setting, through `open` when one is given (the start-up's, which
// looks at a crash's journal first). Returns the error text, empty on success.
using DatabaseOpener = QString (*)(Db &db, const QString &path, const QString &key);
QString openDatabase(DatabaseOpener open = nullptr);

// The card number that matches no member: binds the per-member grids empty.
inline const QString DummyCardNumber = QStringLiteral("XXXYYYZZZ");

}  // namespace yoga
