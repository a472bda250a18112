// The program's windows, created hidden at start-up in this order.
#include "access/czsz.h"
#include "access/gzrysingle.h"
#include "access/login.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "coaching/gmsj.h"
#include "coaching/gmsjhzreport.h"
#include "coaching/gmsjmxreport.h"
#include "coaching/sjgl.h"
#include "coaching/sjxf.h"
#include "coaching/sjxfreport.h"
#include "coaching/sjxm.h"
#include "coaching/sjxmgl.h"
#include "data/korvtdm.h"
#include "sms/session.h"
#include "members/hyczdjreport.h"
#include "members/hyczjlreport.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "members/hyjf.h"
#include "members/hyqj.h"
#include "members/hyqjlr.h"
#include "members/hyxj.h"
#include "members/xfts.h"
#include "reminders/sjtx.h"
#include "reminders/sjtxreport.h"
#include "reminders/zjtx.h"
#include "frontdesk/hydj.h"
#include "exchange/dhsp.h"
#include "exchange/jfdhhj.h"
#include "exchange/zjdhsp.h"
#include "goods/editlb.h"
#include "goods/jhcx.h"
#include "goods/jhsplr.h"
#include "goods/kccx.h"
#include "goods/kccxreport.h"
#include "goods/kcxxqk.h"
#include "goods/spcghzreport.h"
#include "goods/spcgmxreport.h"
#include "goods/spjh.h"
#include "goods/spth.h"
#include "goods/spxsmxreport.h"
#include "goods/spxshzreport.h"
#include "goods/spxx.h"
#include "goods/spxxlr.h"
#include "goods/spxxreport.h"
#include "goods/thsplr.h"
#include "goods/xfcx.h"
#include "frontdesk/mrtx.h"
#include "members/hyhk.h"
#include "members/hyxx.h"
#include "members/hyxxlr.h"
#include "members/hyxxreport.h"
#include "members/hyzx.h"
#include "members/srmm.h"
#include "members/tzdqrq.h"
#include "frontdesk/gjcx.h"
#include "settings/hydjsz.h"
#include "settings/klxsz.h"
#include "settings/qtsz.h"
#include "frontdesk/photo.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "lockers/czyg.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance/selctdirectory.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/ysgc.h"
#include "lockers/czygreport.h"
#include "lockers/hytg.h"
#include "lockers/xzyg.h"
#include "lockers/yggl.h"
#include "lockers/ygsz.h"
#include "lockers/ygczreport.h"
#include "lockers/ygxf.h"
#include "lockers/ygztreport.h"
#include "lockers/zjyg.h"
#include "sales/hyth.h"
#include "sales/hyxf.h"
#include "sales/jzdreport.h"
#include "sales/lhjz.h"
#include "sales/xgxf.h"
#include "sales/xjjz.h"
#include "settings/srf.h"
#include "settings/userinfo.h"
#include "sms/fsdx.h"
#include "staff/hjgwyj.h"
#include "staff/hjgwyjmxreport.h"
#include "staff/hjgwyjphreport.h"
#include "staff/jlskmxreport.h"
#include "staff/jlskphreport.h"
#include "staff/sjskmxreport.h"
#include "staff/sjskphreport.h"
#include "staff/sjxsmxreport.h"
#include "staff/sjxsphreport.h"
#include "staff/ygfwmxreport.h"
#include "staff/ygfwphreport.h"
#include "expenses/fysz.h"
#include "expenses/fyxm.h"
#include "expenses/rczc.h"
#include "expenses/rczcreport.h"
#include "expenses/rczctj.h"
#include "staff/yglr.h"
#include "staff/ygxxreport.h"
#include "staff/yuangsz.h"
#include "staff/zwlr.h"
#include "statistics/dhsptj.h"
#include "statistics/dhsptjreport.h"
#include "statistics/gmsjqkreport.h"
#include "statistics/hylf.h"
#include "statistics/hylfhzreport.h"
#include "statistics/hylfmxreport.h"
#include "statistics/hyxfqkreport.h"
#include "statistics/hyxftj.h"
#include "statistics/hyxftjreport.h"
#include "statistics/hyzjlfreport.h"
#include "statistics/tjbb.h"
#include "statistics/yybb.h"
#include "statistics/zhqkreport.h"
#include "ui/widgets.h"

#include <functional>
#include <vector>

namespace yoga {

namespace {
// Takes the global pointer itself by reference and fills it, so the rest of the program finds the
// window through that global. The window is created without a parent, which leaves it to
// destroyWindows() to delete it. The pointer is overwritten without deleting what it held: before
// a second round of creation, destroyWindows() has to run, or the first set of windows is lost.
template <typename T>
void make(T *&instance) {
    // The assignment happens after the constructor has returned. If the constructor throws, the
    // pointer keeps its former value, and code running inside the constructor does not yet see the
    // new window through the global.
    instance = new T;
    // Keeps the window off the screen even if its constructor showed it, since the login window
    // may be in use while the others are being made.
    instance->hide();
    ui::setOpeningFocus(instance);  // shown again and again, each time afresh
}
// Counterpart of make(). Deleting a null pointer does nothing, so this also works for windows that
// were not reached when creation stopped halfway. Inside this namespace an unqualified free()
// finds this template and not the C library's function.
template <typename T>
void free(T *&instance) {
    // While the destructor runs, the global still points at the window being destroyed; it becomes
    // null on the next line.
    delete instance;
    // Null marks the window as gone, so a second destroyWindows() has nothing to delete twice.
    instance = nullptr;
}

// The windows after the login window, in the start-up order, one step each,
// so that they can be made between the keys of a password.
const std::vector<std::function<void()>> &laterWindows() {
    // Built on the first call and kept for the rest of the run. The steps capture nothing and work
    // on the globals, so the same list serves again after destroyWindows(). A new window needs its
    // step here and its free() in destroyWindows().
    static const std::vector<std::function<void()>> steps = {
        [] {
            // Needs korvtDMForm to exist already: startToLogin() makes it and opens the database
            // before any step runs, and a caller of createWindows() has to see to it beforehand.
            // If loading throws, the main window is not made in this step.
            loadSmsSession(korvtDMForm->mainADOC);  // read by the main window's creation
            make(mainForm);
        },
        [] { make(hyxxForm); },
        [] { make(spxxForm); },
        [] { make(kccxForm); },
        [] { make(spjhForm); },
        [] { make(spthForm); },
        [] { make(jhcxForm); },
        [] { make(xfcxForm); },
        [] { make(hydjszForm); },
        [] { make(qtszForm); },
        [] { make(klxszForm); },
        [] { make(userinfoForm); },
        [] { make(reloginForm); },
        [] { make(changemmForm); },
        [] { make(selctdirectoryForm); },
        [] { make(sjqlForm); },
        [] { make(sjysForm); },
        [] { make(ysgcForm); },
        [] { make(backupForm); },
        [] { make(restoreForm); },
        [] { make(editlbForm); },
        [] { make(spxxreportForm); },
        [] { make(kccxreportForm); },
        [] { make(spcgmxreportForm); },
        [] { make(spcghzreportForm); },
        [] { make(bqxxForm); },
        [] { make(xtjsForm); },
        [] { make(hyxxlrForm); },
        [] { make(spxxlrForm); },
        [] { make(kcxxqkForm); },
        [] { make(jhsplrForm); },
        [] { make(thsplrForm); },
        [] { make(mrtxForm); },
        [] { make(hydjForm); },
        [] { make(xzjsrForm); },
        [] { make(xzjlForm); },
        [] { make(hyxfForm); },
        [] { make(dhspForm); },
        [] { make(xgxfForm); },
        [] { make(xjjzForm); },
        [] { make(lhjzForm); },
        [] { make(zjdhspForm); },
        [] { make(jfdhhjForm); },
        [] { make(photoForm); },
        [] { make(srfForm); },
        [] { make(hyczdjreportForm); },
        [] { make(hyczjlreportForm); },
        [] { make(hyjfForm); },
        [] { make(hyzxForm); },
        [] { make(hyhkForm); },
        [] { make(hyxxreportForm); },
        [] { make(gjcxForm); },
        [] { make(srmmForm); },
        [] { make(tzdqrqForm); },
        [] { make(xftsForm); },
        [] { make(hyczForm); },
        [] { make(hyczreportForm); },
        [] { make(hyqjForm); },
        [] { make(hyqjlrForm); },
        [] { make(hyxjForm); },
        [] { make(yuangszForm); },
        [] { make(yglrForm); },
        [] { make(zwlrForm); },
        [] { make(zwlrsForm); },
        [] { make(ygxxreportForm); },
        [] { make(fsdxForm); },
        [] { make(ygszForm); },
        [] { make(zjygForm); },
        [] { make(xzygForm); },
        [] { make(czygForm); },
        [] { make(czygreportForm); },
        [] { make(ygxfForm); },
        [] { make(hytgForm); },
        [] { make(ygglForm); },
        [] { make(ygztreportForm); },
        [] { make(ygczreportForm); },
        [] { make(hythForm); },
        [] { make(jzdreportForm); },
        [] { make(czszForm); },
        [] { make(gzrysingleForm); },
        [] { make(sjglForm); },
        [] { make(gmsjForm); },
        [] { make(sjxfForm); },
        [] { make(sjxmglForm); },
        [] { make(sjxmForm); },
        [] { make(gmsjhzreportForm); },
        [] { make(gmsjmxreportForm); },
        [] { make(sjxfreportForm); },
        [] { make(hjgwyjForm); },
        [] { make(hjgwyjmxreportForm); },
        [] { make(hjgwyjphreportForm); },
        [] { make(rczcForm); },
        [] { make(fyxmForm); },
        [] { make(fyszForm); },
        [] { make(rczcreportForm); },
        [] { make(rczctjForm); },
        [] { make(sjxsmxreportForm); },
        [] { make(sjxsphreportForm); },
        [] { make(sjskmxreportForm); },
        [] { make(sjskphreportForm); },
        [] { make(jlskmxreportForm); },
        [] { make(jlskphreportForm); },
        [] { make(ygfwmxreportForm); },
        [] { make(ygfwphreportForm); },
        [] { make(spxsmxreportForm); },
        [] { make(spxshzreportForm); },
        [] { make(sjtxForm); },
        [] { make(zjtxForm); },
        [] { make(sjtxreportForm); },
        [] { make(tjbbForm); },
        [] { make(yybbForm); },
        [] { make(hyxfqkreportForm); },
        [] { make(gmsjqkreportForm); },
        [] { make(zhqkreportForm); },
        [] { make(hyxftjForm); },
        [] { make(hyxftjreportForm); },
        [] { make(dhsptjForm); },
        [] { make(dhsptjreportForm); },
        [] { make(hylfForm); },
        [] { make(hylfmxreportForm); },
        [] { make(hylfhzreportForm); },
        [] { make(hyzjlfreportForm); },
    };
    return steps;
}
// Counts the steps started and also records the wiring. It runs from 0 to the number of steps plus
// one: equal to the number of steps means the last one has been started, one more means that
// wiring has been reached.
size_t made = 0;  // of laterWindows()
}  // namespace

// Starts a round of creation. The login window is not among the later steps because it has to be
// on screen while they run.
void createLoginWindow() {
    make(LoginForm);
    // The next makeNextWindow() begins with the first step again, which is the main window.
    made = 0;
}

// Does one step per call, so the timer in startToLogin() can return to the event loop between two
// windows. The call that makes the last window also does the wiring and returns false. With three
// steps, the first two calls leave the count at 1 and 2 and return true; the third makes it 3,
// finds the list used up, raises it to 4, wires and returns false. A fourth call does nothing and
// returns false. Exceptions pass through to the caller; in startup.cpp guarded() shows the error
// and ends the event loop.
bool makeNextWindow() {
    const auto &steps = laterWindows();
    // The count goes up before the step runs. A step that throws is therefore not run a second
    // time, and a call made from inside a step would take the following one.
    if (made < steps.size()) steps[made++]();
    // Tested after the step, so the caller learns in the same call whether another window remains.
    if (made < steps.size()) return true;
    if (made == steps.size()) {
        // Moved past the end before wiring starts, so neither a later call nor one made during the
        // wiring enters this block again.
        ++made;  // wired once
        // Has to wait for the last window, because the wiring uses the main window, the desk panel
        // and the login window and hands out functions that open many of the others.
        wireWindows();
    }
    return false;
}

// The comparison is strict because the count already equals the number of steps while the last
// window is still being constructed. finishWindows() relies on this together with its own flag for
// the input method.
bool windowsComplete() { return made > laterWindows().size(); }

// Makes the whole set in one go, without a timer or a visible login window. Errors are not caught
// here, and the input method is not applied; finishWindows() does that.
void createWindows() {
    createLoginWindow();
    // The condition does the work: each test makes one window, and the test that returns false has
    // also done the wiring.
    while (makeNextWindow()) {}
}

// Deletes in the reverse of the creation order, apart from two windows further down, so that a
// window goes before those made ahead of it. stopProgram() stops the timer first, so no step can
// make a window meanwhile, and closes the connection afterwards, so destructors still run with the
// database open.
void destroyWindows() {
    free(hyzjlfreportForm);
    free(hylfhzreportForm);
    free(hylfmxreportForm);
    free(hylfForm);
    free(dhsptjreportForm);
    free(dhsptjForm);
    free(hyxftjreportForm);
    free(hyxftjForm);
    free(zhqkreportForm);
    free(gmsjqkreportForm);
    free(hyxfqkreportForm);
    free(yybbForm);
    free(tjbbForm);
    free(sjtxreportForm);
    free(zjtxForm);
    free(sjtxForm);
    free(spxshzreportForm);
    free(spxsmxreportForm);
    free(ygfwphreportForm);
    free(ygfwmxreportForm);
    free(jlskphreportForm);
    free(jlskmxreportForm);
    free(sjskphreportForm);
    free(sjskmxreportForm);
    free(sjxsphreportForm);
    free(sjxsmxreportForm);
    free(rczctjForm);
    free(rczcreportForm);
    free(fyszForm);
    free(fyxmForm);
    free(rczcForm);
    free(hjgwyjphreportForm);
    free(hjgwyjmxreportForm);
    free(hjgwyjForm);
    free(sjxfreportForm);
    free(gmsjmxreportForm);
    free(gmsjhzreportForm);
    free(sjxmForm);
    free(sjxmglForm);
    free(sjxfForm);
    free(gmsjForm);
    free(sjglForm);
    free(gzrysingleForm);
    free(czszForm);
    free(jzdreportForm);
    free(hythForm);
    free(ygczreportForm);
    free(ygztreportForm);
    free(ygglForm);
    free(hytgForm);
    free(ygxfForm);
    free(czygreportForm);
    free(czygForm);
    free(xzygForm);
    free(zjygForm);
    free(ygszForm);
    free(fsdxForm);
    free(ygxxreportForm);
    free(zwlrsForm);
    free(zwlrForm);
    free(yglrForm);
    free(yuangszForm);
    free(hyxjForm);
    free(hyqjlrForm);
    free(hyqjForm);
    free(hyczreportForm);
    free(hyczForm);
    free(xftsForm);
    free(tzdqrqForm);
    free(srmmForm);
    free(gjcxForm);
    free(hyxxreportForm);
    free(hyhkForm);
    free(hyzxForm);
    free(hyjfForm);
    free(hyczjlreportForm);
    free(hyczdjreportForm);
    free(srfForm);
    // This window and the next are the exception to the reverse order: they were made before
    // photoForm and the sale and exchange windows below, yet go ahead of them.
    free(hydjForm);
    free(mrtxForm);
    free(photoForm);
    free(jfdhhjForm);
    free(zjdhspForm);
    free(lhjzForm);
    free(xjjzForm);
    free(xgxfForm);
    free(dhspForm);
    free(hyxfForm);
    free(xzjlForm);
    free(xzjsrForm);
    free(thsplrForm);
    free(jhsplrForm);
    free(kcxxqkForm);
    free(spxxlrForm);
    free(hyxxlrForm);
    free(xtjsForm);
    free(bqxxForm);
    free(spcghzreportForm);
    free(spcgmxreportForm);
    free(kccxreportForm);
    free(spxxreportForm);
    free(editlbForm);
    free(restoreForm);
    free(backupForm);
    free(ysgcForm);
    free(sjysForm);
    free(sjqlForm);
    free(selctdirectoryForm);
    free(changemmForm);
    free(reloginForm);
    free(userinfoForm);
    free(klxszForm);
    free(qtszForm);
    free(hydjszForm);
    free(xfcxForm);
    free(jhcxForm);
    free(spthForm);
    free(spjhForm);
    free(kccxForm);
    free(spxxForm);
    free(hyxxForm);
    // The main window was the first of the later steps, so it outlasts all the windows those steps
    // made after it.
    free(mainForm);
    // Last, as it was made first. An event filter still waiting for the first paint is a child of
    // this window and is deleted with it.
    free(LoginForm);
    // windowsComplete() is false again from here on, and a new round can start.
    made = 0;
}

}  // namespace yoga
