/*
 * Lets the operator choose printer, paper, orientation, copies and page range, and keeps the
 * answers until the caller asks for them. The constructor fills the controls from the printer,
 * setup and run it is given; after exec the caller reads page() and run(), and calls applyPrinter
 * to put the choice on a printer. The paper list depends on the printer, so it is rebuilt when
 * another is picked. Its first entry stands for the report's own paper, and both the filling and
 * the reading of the list rely on that.
 */
#include "printing/printsetup.h"

#include "ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace yoga {

namespace printing {

namespace {
QString mmText(const QSizeF &s) {
    return formatValue(s.width(), Mask::None) + QStringLiteral(" × ") + formatValue(s.height(), Mask::None) +
           QStringLiteral(" 毫米");
}

bool sameSize(const QSizeF &a, const QSizeF &b) {
    const auto lying = [](const QSizeF &s) { return QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height())); };
    const QSizeF x = lying(a), y = lying(b);
    return std::abs(x.width() - y.width()) < 0.5 && std::abs(x.height() - y.height()) < 0.5;
}
}  // namespace

// The own paper comes first whatever the printer offers, then the sizes not yet in the list. With
// an own paper of 210 × 297 and no printer sizes, A4 is dropped as a repeat, and A3, A5, B5,
// Letter and Legal follow.
QVector<PaperChoice> paperChoices(const QSizeF &own, const QList<QPageSize> &printerSizes) {
    QVector<PaperChoice> out{{QStringLiteral("本报表纸张（") + mmText(own) + QStringLiteral("）"), own}};
    QList<QPageSize> sizes = printerSizes;
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter,
                                         QPageSize::Legal})
            sizes.append(QPageSize(id));
    for (const QPageSize &s : sizes) {
        const QSizeF mm = s.size(QPageSize::Millimeter);
        if (mm.isEmpty() || std::any_of(out.begin(), out.end(), [&](const PaperChoice &c) { return sameSize(c.size, mm); }))
            continue;
        out.append({s.name() + QStringLiteral("（") + mmText(mm) + QStringLiteral("）"), mm});
    }
    return out;
}

}  // namespace printing

TPrintSetup::TPrintSetup(QPrinter *printer, const printing::PageSetup &own, const printing::PageSetup &shown,
                         const printing::PrintRun &run, int pages, QWidget *parent)
    : QDialog(parent), own(own), wanted(shown.paper) {
    setObjectName(QStringLiteral("PrintSetup"));
    setWindowTitle(QStringLiteral("打印机和页面设置"));
    setModal(true);

    Printer = ui::dropDownList(this, QStringLiteral("Printer"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // The printer as it is stands first when it is none of the installed ones
    // (a file, or none at all), so that 确定 leaves it so.
    if (!names.contains(printer->printerName())) {
        QString text = printer->printerName();
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
            text = QStringLiteral("PDF 文件：") + printer->outputFileName();
        else if (text.isEmpty())
            text = QStringLiteral("没有找到打印机");
        // Added without data, which is how fillPapers and applyPrinter tell it from an installed
        // printer: the name they read is empty.
        Printer->addItem(text);
    }
    for (const QString &n : names) Printer->addItem(n, n);
    // findData gives -1 for a printer not in the list, and index 0 is then the entry just added.
    Printer->setCurrentIndex(std::max(0, Printer->findData(printer->printerName())));

    Paper = ui::dropDownList(this, QStringLiteral("Paper"));
    Portrait = new QRadioButton(QStringLiteral("纵向"), this);
    Portrait->setObjectName(QStringLiteral("Portrait"));
    Landscape = new QRadioButton(QStringLiteral("横向"), this);
    Landscape->setObjectName(QStringLiteral("Landscape"));
    (shown.orientation == printing::Orientation::Landscape ? Landscape : Portrait)->setChecked(true);
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(Portrait);
    orientation->addWidget(Landscape);
    orientation->addStretch();
    auto *orientations = new QWidget(this);
    orientations->setLayout(orientation);
    orientation->setContentsMargins(0, 0, 0, 0);

    Copies = new QSpinBox(this);
    Copies->setObjectName(QStringLiteral("Copies"));
    Copies->setRange(1, 999);
    Copies->setValue(std::max(1, run.copies));

    AllPages = new QRadioButton(QStringLiteral("全部"), this);
    AllPages->setObjectName(QStringLiteral("AllPages"));
    SomePages = new QRadioButton(QStringLiteral("页码"), this);
    SomePages->setObjectName(QStringLiteral("SomePages"));
    auto *rangeKind = new QButtonGroup(this);  // apart from the orientation's pair
    rangeKind->addButton(AllPages);
    rangeKind->addButton(SomePages);
    FromPage = new QSpinBox(this);
    FromPage->setObjectName(QStringLiteral("FromPage"));
    ToPage = new QSpinBox(this);
    ToPage->setObjectName(QStringLiteral("ToPage"));
    // Keeps the range from being empty when there are no pages. The limits go in before the
    // values, so an earlier choice is cut to the pages there are now: 2 to 9 becomes 2 to 6 when
    // only 6 are left.
    pages = std::max(1, pages);
    FromPage->setRange(1, pages);
    ToPage->setRange(1, pages);
    FromPage->setValue(run.fromPage > 0 ? run.fromPage : 1);
    ToPage->setValue(run.toPage > 0 ? run.toPage : pages);
    (run.fromPage > 0 ? SomePages : AllPages)->setChecked(true);
    const auto rangeShown = [this] {
        FromPage->setEnabled(SomePages->isChecked());
        ToPage->setEnabled(SomePages->isChecked());
    };
    rangeShown();
    connect(SomePages, &QRadioButton::toggled, this, rangeShown);
    // Keeps the range in order: with 3 to 5 chosen out of 10, moving the start to 7 raises the
    // minimum and so the end to 7. The signal tells of later changes only, so the first minimum is
    // set by hand below.
    connect(FromPage, &QSpinBox::valueChanged, ToPage, [this](int v) { ToPage->setMinimum(v); });
    ToPage->setMinimum(FromPage->value());
    auto *range = new QHBoxLayout;
    range->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{AllPages, SomePages, FromPage}) range->addWidget(w);
    range->addWidget(new QLabel(QStringLiteral("至"), this));
    range->addWidget(ToPage);
    range->addStretch();
    auto *ranges = new QWidget(this);
    ranges->setLayout(range);

    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("打印机："), Printer);
    ui::addRow(grid, QStringLiteral("纸张："), Paper);
    ui::addRow(grid, QStringLiteral("方向："), orientations);
    ui::addRow(grid, QStringLiteral("份数："), Copies);
    ui::addRow(grid, QStringLiteral("打印范围："), ranges);
    grid->setColumnStretch(1, 1);

    OkButton = ui::button(this, QStringLiteral("OkButton"), QStringLiteral("确定"));
    CancelButton = ui::button(this, QStringLiteral("CancelButton"), QStringLiteral("取消"));
    OkButton->setDefault(true);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({OkButton, CancelButton}));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    fillPapers();
    // Connected only now, because filling Printer above also changes its index, at a time when
    // Paper was not yet made. The size is read before fillPapers clears the list that holds it.
    connect(Printer, &QComboBox::currentIndexChanged, this, [this] {
        wanted = Paper->currentData().toSizeF();  // the paper stays where the new printer has it
        fillPapers();
    });
    Paper->setMinimumContentsLength(28);
}

// Rebuilds the list for the printer now selected; without a name there are no sizes to ask for,
// and paperChoices offers its standard ones. The entry equal to wanted is selected, else entry 0.
// The own paper needs no search, since its repeats were left out.
void TPrintSetup::fillPapers() {
    const QString name = Printer->currentData().toString();
    const QList<QPageSize> sizes = name.isEmpty() ? QList<QPageSize>() : QPrinterInfo::printerInfo(name).supportedPageSizes();
    Paper->clear();
    int chosen = 0;
    const QVector<printing::PaperChoice> choices = printing::paperChoices(own.paper, sizes);
    for (int i = 0; i < choices.size(); ++i) {
        Paper->addItem(choices[i].text, choices[i].size);
        if (chosen == 0 && i > 0 && choices[i].size == wanted) chosen = i;
    }
    Paper->setCurrentIndex(chosen);
}

// Starts from the report's own setup, so whatever the dialog does not offer stays as it was. Entry
// 0 leaves the paper untouched.
printing::PageSetup TPrintSetup::page() const {
    printing::PageSetup p = own;
    if (Paper->currentIndex() > 0) p.paper = Paper->currentData().toSizeF();
    p.orientation = Landscape->isChecked() ? printing::Orientation::Landscape : printing::Orientation::Portrait;
    return p;
}

// With all pages chosen, the range keeps the defaults of PrintRun. A chosen one starts at 1 or
// more, as the spin boxes do, and the preview tells it by that.
printing::PrintRun TPrintSetup::run() const {
    printing::PrintRun r;
    r.copies = Copies->value();
    if (SomePages->isChecked()) {
        r.fromPage = FromPage->value();
        r.toPage = ToPage->value();
    }
    return r;
}

// Leaves the printer alone for the entry without a name, so output to a file stays so, and when
// the name is already the one set.
void TPrintSetup::applyPrinter(QPrinter *printer) const {
    const QString name = Printer->currentData().toString();
    if (!name.isEmpty() && name != printer->printerName()) printer->setPrinterName(name);
}

}  // namespace yoga
