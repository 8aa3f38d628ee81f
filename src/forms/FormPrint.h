#pragma once

#include "FormDesign.h"

#include <QString>

namespace fw {
class TDDSet;
}

namespace forms {

// The prints of a standard form, through the text templates of "Tsr": a record ("Ya&z") and the list
// ("&Listele"). Both leave the dataset on the row it was on.
class FormPrint {
public:
    // The current record by the template `base` + ".Rpf" (the form's own default made when missing),
    // the detail rows below it (the list itself when there is no detail). `banded` (the design's "FRF
    // Dizaynı Kullan"): the banded design "FRF/<base>.FRF" when there is one, else "FR3/<base>.FR3" (made
    // for design when missing), the list on frDB and the detail on frDB2. 1 when printed.
    static int record(fw::TDDSet& set, fw::TDDSet* detail, const QString& shortName, const QString& base,
                      bool banded = false);
    // The list by <N8>.Lst (made from the list's columns when missing) under `title`. Refuses an empty
    // list ("Yazdırılacak Kayıt Yok ! ").
    static int list(fw::TDDSet& set, const QString& shortName, const QString& title,
                    const QList<FormDesign::Column>& columns);
    // What the two prints hand to the template engine: the template name, made when missing (the
    // caller fills it with the dataset as header and detail).
    static QString prepareRecord(fw::TDDSet& set, const QString& shortName, const QString& base);
    static QString prepareList(fw::TDDSet& set, const QString& shortName, const QString& title,
                               const QList<FormDesign::Column>& columns);
    // Writes <N8>.Lst again from the list's columns (the automatic design).
    static bool redesignList(const QString& shortName, const QString& title,
                             const QList<FormDesign::Column>& columns, const fw::TDDSet& set);
};

} // namespace forms
