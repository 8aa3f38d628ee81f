// The automatic banded list: any template's title and columns scanned, its design made and laid out over
// three rows.
#include "AutoBandedList.h"
#include "BandedLayout.h"
#include "FuzzInstallation.h"
#include "TDDSet.h"

// Takes the input as the lines of a template and passes them through scan, scale, design and
// layout. It traps when a scan holds more columns than MostColumns. The dataset is opened on the
// first input and reused by later ones. A scan without columns stops before the design.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInstallation::get();
    static fw::TDDSet* rows = [] {
        auto* set = new fw::TDDSet;
        set->CommandText = "SELECT AD, ADET, TUTAR, TARIH FROM FUZZ ORDER BY AD";
        set->open();
        return set;
    }();
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    const output::AutoBandedList::Scan scan = output::AutoBandedList::scan(lines, rows);
    if (scan.columns.size() > output::AutoBandedList::MostColumns)
        __builtin_trap();
    bool landscape = false;
    // Called ahead of the empty check, so scaling meets scans without columns too.
    output::AutoBandedList::scale(scan, &landscape);
    if (scan.columns.isEmpty())
        return 0;
    const output::BandedDesign design =
        output::AutoBandedList::design(output::BandedDesign::builtIn(), scan, rows, "FUZZ", "", "DUVO");
    output::BandedLayout layout(design);
    layout.bind("frDB", rows);
    layout.prepare();
    return 0;
}
