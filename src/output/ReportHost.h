#pragma once

#include "BandedDesign.h"
#include "PreparedReport.h"

#include <QMap>

namespace fw {
class TDDSet;
}

namespace output {

// The host of one banded run: the older designs in "FRF/" with four links (`frDB` … `frDB4`) and " 100B" =
// 1111 in their dictionary, the newer in "FR3/" with six (`frDB` … `frDB6`). A design that is missing is
// saved as the built-in one (Page1) under its name, to be designed; it is never printed in that run.
class ReportHost {
public:
    enum class Generation { Frf, Fr3 };
    explicit ReportHost(Generation generation);

    QString folder() const { return m_generation == Generation::Frf ? "FRF" : "FR3"; }
    int linkCount() const { return m_generation == Generation::Frf ? 4 : 6; }
    static QString linkName(int k) { return k <= 1 ? QString("frDB") : "frDB" + QString::number(k); }
    // Dataset k (1-based) on its link; null leaves the link unbound.
    void bind(int k, fw::TDDSet* data);
    void linkDetail(int k, const QString& masterFields, const QString& detailFields);

    // The design's path below the program folder; a name that would leave the folder is refused.
    QString path(const QString& name) const;
    // Loads `name`; when it is missing the built-in design is saved under it and false is returned with
    // `created` set. False with the reason for a name or file that cannot be used.
    bool load(const QString& name, bool* created, QString* error);
    BandedDesign& design() { return m_design; }

    // The standard objects a run fills when the design has them: Picture1 (`logo`), Unvan1, Unvan2,
    // Kosullar and Baslik (when given), YetkiliAdi (`withUserName`).
    void fillStandardObjects(const QString& logo, bool withUserName);
    // The same on any design, the picture being `pictureObject` (the report chooser's is LOGO).
    static void fillStandardObjects(BandedDesign& design, const QString& pictureObject, const QString& logo,
                                    bool withUserName);
    PreparedReport prepare() const;
    // Another design (the designer's, as it is being drawn) over this run's links.
    PreparedReport prepare(const BandedDesign& design) const;

private:
    Generation m_generation;
    BandedDesign m_design;
    QMap<int, fw::TDDSet*> m_links;
    QMap<int, std::pair<QString, QString>> m_details;
};

} // namespace output
