/*
 * Builds SQL condition texts from comma-separated codes, each code quoted by SqlQuote.
 */
#include "FilterBuilders.h"

#include "SqlLiterals.h"

#include <QStringList>

namespace fw {

QString FilterBuilders::BranchListFilter(const QString& codes) {
    // One comma is dropped at each end, so ",A,B," yields two codes and no empty ones.
    QString list = codes.trimmed();
    if (list.startsWith(','))
        list.remove(0, 1);
    if (list.endsWith(','))
        list.chop(1);
    if (list.isEmpty())
        return " 1=1 ";
    QStringList quoted;
    for (const QString& code : list.split(','))
        quoted << SqlQuote(code);
    return " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (" + quoted.join(',') + ") )) ";
}

QString FilterBuilders::CommaListFilter(const QString& codes, const QString& column) {
    QStringList parts;
    // The commas in the pattern keep code 1 from matching ",12,"; the column must therefore store
    // its list with outer commas, as ",1,12,".
    for (const QString& code : codes.split(',', Qt::SkipEmptyParts))
        parts << "(" + column + " LIKE " + SqlQuote("%," + code + ",%") + ")";
    if (parts.isEmpty())
        return {};
    return parts.join(" OR ") + " OR " + " ISNULL(" + column + ",'')=''";
}

} // namespace fw
