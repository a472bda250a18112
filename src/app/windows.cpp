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
#include "members/hyjf.h"
#include "members/xfts.h"
#include "frontdesk/hydj.h"
#include "frontdesk/mrtx.h"
#include "members/hyxxlr.h"
#include "settings/hydjsz.h"
#include "settings/klxsz.h"
#include "settings/qtsz.h"
#include "frontdesk/photo.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "settings/srf.h"
#include "settings/userinfo.h"

namespace yoga {

namespace {
template <typename T>
void make(T *&instance) {
    instance = new T;
    instance->hide();
}
template <typename T>
void free(T *&instance) {
    delete instance;
    instance = nullptr;
}
}  // namespace

void createWindows() {
    make(LoginForm);
    loadSmsSession(korvtDMForm->mainADOC);  // read by the main window's creation
    make(mainForm);
    make(hydjszForm);
    make(qtszForm);
    make(klxszForm);
    make(userinfoForm);
    make(reloginForm);
    make(changemmForm);
    make(bqxxForm);
    make(xtjsForm);
    make(hyxxlrForm);
    make(mrtxForm);
    make(hydjForm);
    make(xzjsrForm);
    make(xzjlForm);
    make(photoForm);
    make(srfForm);
    make(hyczdjreportForm);
    make(hyczjlreportForm);
    make(hyjfForm);
    make(xftsForm);
    make(czszForm);
    make(gzrysingleForm);
    make(sjglForm);
    make(gmsjForm);
    make(sjxfForm);
    make(sjxmglForm);
    make(sjxmForm);
    make(gmsjhzreportForm);
    make(gmsjmxreportForm);
    make(sjxfreportForm);
    wireWindows();
}

void destroyWindows() {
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
    free(xftsForm);
    free(hyjfForm);
    free(hyczjlreportForm);
    free(hyczdjreportForm);
    free(srfForm);
    free(hydjForm);
    free(mrtxForm);
    free(photoForm);
    free(xzjlForm);
    free(xzjsrForm);
    free(hyxxlrForm);
    free(xtjsForm);
    free(bqxxForm);
    free(changemmForm);
    free(reloginForm);
    free(userinfoForm);
    free(klxszForm);
    free(qtszForm);
    free(hydjszForm);
    free(mainForm);
    free(LoginForm);
}

}  // namespace yoga
