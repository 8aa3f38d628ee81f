// Banded design files: any XML read, written back (and read again to the same design), and laid out over
// three rows on every link.
#include "BandedDesign.h"
#include "BandedLayout.h"
#include "FuzzInstallation.h"
#include "TDDSet.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInstallation::get();
    static fw::TDDSet* rows = [] {
        auto* set = new fw::TDDSet;
        set->CommandText = "SELECT AD, ADET, TUTAR, TARIH FROM FUZZ ORDER BY AD";
        set->open();
        return set;
    }();
    output::BandedDesign design;
    if (!design.fromXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    output::BandedDesign again;
    if (!again.fromXml(design.toXml()) || again.toXml() != design.toXml()) {
        std::fprintf(stderr, "saved:\n%s\nread back:\n%s\n", design.toXml().constData(), again.toXml().constData());
        __builtin_trap(); // a design saved is not the design read back
    }
    // A page the layout could never fill is refused by the layout, not looped over: keep them small.
    for (const output::BandedPage& p : design.pages)
        for (const output::BandedBand& b : p.bands)
            if (b.height > 5000 || b.height < 0)
                return 0;
    output::BandedLayout layout(design);
    for (const char* link : {"frDB", "frDB2", "frDB3"})
        layout.bind(link, rows);
    layout.linkDetail("frDB2", "frDB", "AD", "AD");
    layout.prepare();
    return 0;
}
