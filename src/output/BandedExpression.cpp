/*
 * Finds the bracketed parts of a memo's text and recognises two forms of expression by pattern,
 * keeping no state between calls.
 */
#include "BandedExpression.h"

#include <QRegularExpression>

namespace output {

// Brackets do not nest: "[a[b]c]" evaluates "a[b" and keeps "c]" as text. A value is not scanned
// again, so brackets inside it are printed.
QString BandedExpression::expand(const QString& text,
                                 const std::function<QString(const QString&)>& evaluate) {
    QString out;
    int at = 0;
    while (at < text.size()) {
        const int open = int(text.indexOf('[', at));
        const int close = open < 0 ? -1 : int(text.indexOf(']', open + 1));
        if (open < 0 || close < 0) {
            out += text.mid(at);
            break;
        }
        out += text.mid(at, open - at);
        out += evaluate(text.mid(open + 1, close - open - 1));
        at = close + 1;
    }
    return out;
}

// The outputs are written only on a match. The name's case is kept.
bool BandedExpression::field(const QString& inner, QString* link, QString* name) {
    static const QRegularExpression re(R"re(^(\w+)\."([^"]*)"$)re");
    const auto m = re.match(inner);
    if (!m.hasMatch())
        return false;
    *link = m.captured(1);
    *name = m.captured(2);
    return true;
}

// SUM matches in any case, with spaces allowed around its arguments.
bool BandedExpression::sum(const QString& inner, QString* link, QString* name, QString* band) {
    static const QRegularExpression re(R"re(^SUM\(\s*<(\w+)\."([^"]*)">\s*,\s*(\w+)\s*\)$)re",
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(inner);
    if (!m.hasMatch())
        return false;
    *link = m.captured(1);
    *name = m.captured(2);
    *band = m.captured(3);
    return true;
}

} // namespace output
