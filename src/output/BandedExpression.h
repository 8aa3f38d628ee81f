#pragma once

#include <QString>
#include <functional>

namespace output {

// The expressions of a memo's text: every "[…]" is replaced by what `evaluate` gives for the text inside
// (frDB."FIELD", SUM(<frDB."FIELD">,MasterData1), LINE#, PAGE#, TOTALPAGES#, a variable's name), given
// as written, spaces included (a variable's name may begin with one). An unclosed "[" stays as it is.
class BandedExpression {
public:
    static QString expand(const QString& text, const std::function<QString(const QString& inner)>& evaluate);
    // frDB."FIELD": the link and the field; false for anything else.
    static bool field(const QString& inner, QString* link, QString* name);
    // SUM(<frDB."FIELD">,BAND): the link, the field and the band; false for anything else.
    static bool sum(const QString& inner, QString* link, QString* name, QString* band);
};

} // namespace output
