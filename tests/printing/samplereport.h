#pragma once
// The report window the engine's tests lay out, and what they read back.

#include "data/korvtdm.h"
#include "members/hyczjlreport.h"
#include "printing/quickrep.h"
#include "support/pages.h"
#include "ui/widgets.h"

namespace yoga::test {

// The payment history report stands as the example of a report window.
using TsamplereportForm = ThyczjlreportForm;

}  // namespace yoga::test
