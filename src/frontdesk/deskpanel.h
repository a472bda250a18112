#pragma once
// The front desk inside the main window: the card entry, the member panel
// with its photo, and the six tabs of the member's records. Only the main
// window holds it; other windows reach it through frontDesk().

#include "frontdesk/frontdesk.h"
#include "ui/grid.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace yoga {

class TDeskPanel : public QWidget {
    Q_OBJECT
public:
    explicit TDeskPanel(QWidget *parent = nullptr);

    // The member shown (empty Label25: none).
    void LoadMemberPanel(const QString &cardNumber);
    void ClearMemberPanel();
    bool memberShown() const;
    // "请首先选择会员！" when no member is shown; true when one is.
    bool requireMember();
    // Renumbers and reopens the visit list of the member shown.
    void refreshVisitList();
    void refreshGrid(MemberGrid grid);
    ui::DBGrid *grid(MemberGrid grid) const;
    QLabel *valueLabel(PanelField field) const { return values[int(field) - 25]; }
    // UnattendedMode and the hint of Edit1 that tells it.
    void setUnattendedMode(bool on);

    // The buttons, menu items and DBGrid8 whose handlers the program wires:
    // BitBtn1 .. BitBtn19, SpeedButton1, SpeedButton2, N40 .. N44, DBGrid8
    // (double-click). A control is disabled while it has none. False for an
    // unknown name.
    bool setHandler(const QString &controlName, std::function<void()> handler);
    QStringList handlerNames() const { return handlerControls.keys(); }

    bool UnattendedMode = false;
    QString CurrentPhotoPath;

    // The member panel.
    QWidget *Panel2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr,
           *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr,
           *Label35 = nullptr, *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr,
           *Label40 = nullptr, *Label41 = nullptr, *Label42 = nullptr, *Label43 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;

    // The member's records.
    QTabWidget *PageControl1 = nullptr;
    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr, *DBGrid5 = nullptr,
               *DBGrid6 = nullptr, *DBGrid7 = nullptr, *DBGrid8 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr,
                *BitBtn10 = nullptr, *BitBtn11 = nullptr, *BitBtn12 = nullptr, *BitBtn13 = nullptr,
                *BitBtn15 = nullptr, *BitBtn16 = nullptr, *BitBtn17 = nullptr, *BitBtn18 = nullptr,
                *BitBtn19 = nullptr;

    // Pop-up menus: the locker's, the visit list's, the coach's.
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu3 = nullptr;
    QAction *N40 = nullptr, *N41 = nullptr, *N42 = nullptr, *N43 = nullptr, *N44 = nullptr;

public Q_SLOTS:
    void Edit1Enter();  // the card lookup
    void BitBtn1Click();  // 浏览会员
    void SpeedButton1Click();
    void N43Click();  // 选择教练
    void N44Click();  // 清除教练

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMemberPanel();
    void buildRecordTabs();
    void addHandlerControl(QObject *control);
    void runHandler(const QString &controlName);
    void showPhoto(const QString &path);
    void openMemberQueries(const QString &cardNumber);
    void fill(const Row &member);

    QHash<QString, QObject *> handlerControls;
    QHash<QString, std::function<void()>> handlers;
    QLabel *values[19] = {};
};

extern TDeskPanel *deskPanel;

// The hint of the card entry in and out of unattended mode.
QString cardEntryHint(bool unattended);

}  // namespace yoga
