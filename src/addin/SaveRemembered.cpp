#include "addin/Addin.h"

#include "base/VbError.h"
#include "dialog/MessageReporter.h"
#include "history/HistoryStore.h"

namespace tavrolin {

void SaveRememberedProperties(AddinModule& module) {
    HistoryStore& history = module.Remembered();
    if (!history.Dirty()) return;
    try {
        SaveHistoryOrRaise(history);
    } catch (const VbError& error) {
        if (history.LoadFailure() && module.FirstHistoryFailure()) MessageReporter(module.Windows()).ErrorReport(error);
    }
}

}  // namespace tavrolin
