#pragma once

#include "BandedDesign.h"
#include "PreparedReport.h"

#include <QHash>
#include <QMap>

namespace fw {
class TDDSet;
}

namespace output {

// Prepares a banded design over its data: the report title on the first page, the page header and footer
// on every page (and the column header again on a page the rows go on to), one data band per row of its
// link, its detail bands per matching row of theirs, a group header whenever the group's value changes with
// the group footer of the one before, the footer and the summary after the rows; a band that does not fit
// goes on the next page. Sums count the rows printed in their group (group footer) or in all (elsewhere).
class BandedLayout {
public:
    explicit BandedLayout(const BandedDesign& design);
    // The dataset of a link (`frDB` … `frDB6`); a link left unbound has no rows.
    void bind(const QString& link, fw::TDDSet* data);
    // A detail link: its rows are those whose `detailFields` equal the master link's `masterFields`
    // (";"-separated lists, in order).
    void linkDetail(const QString& link, const QString& masterLink, const QString& masterFields,
                    const QString& detailFields);
    // A value for a name the data and the design's variables do not have.
    void setValue(const QString& name, const QString& value);

    PreparedReport prepare();

private:
    struct Detail {
        QString master;
        QStringList masterFields, detailFields;
    };
    void startPage(bool first);
    void finishPage();
    void emitBand(const BandedBand& band, bool groupScope = false);
    void count(const BandedBand& band);
    QString evaluate(const QString& inner, const BandedObject& object, bool groupScope) const;
    QString fieldText(const QString& link, const QString& field, const BandedObject& object) const;
    QList<int> detailRows(const QString& link) const;
    const BandedBand* find(BandedBand::Kind kind) const;

    BandedDesign m_design;
    QMap<QString, fw::TDDSet*> m_links;
    QMap<QString, Detail> m_details;
    QMap<QString, QString> m_values;

    // While preparing.
    const BandedPage* m_page = nullptr;
    PreparedReport m_report;
    double m_y = 0;
    bool m_inRows = false;
    bool m_startingPage = false;
    int m_line = 0;
    QHash<QString, int> m_row;
    QHash<QString, double> m_groupSums, m_totalSums;
};

} // namespace output
