/*
 * Loads one banded design, fills its standard objects and prepares it over numbered datasets. The
 * generation given to the constructor decides the folder and how many links exist. A run binds its
 * datasets and detail links, calls load, then fillStandardObjects and prepare; load replaces the
 * held design, so filling has to come after it.
 */
#include "ReportHost.h"

#include "AppContext.h"
#include "BandedLayout.h"
#include "InstallFolder.h"
#include "Parameters.h"
#include "TemplateState.h"

#include <QDir>
#include <QFileInfo>

namespace output {

ReportHost::ReportHost(Generation generation) : m_generation(generation) {}

void ReportHost::bind(int k, fw::TDDSet* data) {
    // A number outside 1 to linkCount is ignored without a message, so a fifth dataset offered to
    // an Frf host is dropped.
    if (k >= 1 && k <= linkCount())
        m_links[k] = data;
}

void ReportHost::linkDetail(int k, const QString& masterFields, const QString& detailFields) {
    m_details[k] = {masterFields, detailFields};
}

QString ReportHost::path(const QString& name) const {
    if (name.isEmpty() || !fw::InstallFolder::isSafeName(name))
        return {};
    // The check above lets no name out of the folder; callers recognise a refusal by the empty
    // path.
    return fw::InstallFolder::path(folder() + "/" + name);
}

bool ReportHost::load(const QString& name, bool* created, QString* error) {
    *created = false;
    const QString file = path(name);
    if (file.isEmpty()) {
        if (error)
            *error = "Geçersiz rapor adı: " + name;
        return false;
    }
    if (!QFileInfo::exists(file)) {
        fw::InstallFolder::ensureFolder(folder());
        m_design = BandedDesign::builtIn();
        // Returns false on both ways out of this branch; created tells a freshly saved design from
        // a failed save.
        if (!m_design.save(file, error))
            return false;
        *created = true;
        return false;
    }
    if (!m_design.load(file, error))
        return false;
    // Set after the load, so it overrides a value stored in the file.
    if (m_generation == Generation::Frf)
        m_design.variables[" 100B"] = "1111";
    return true;
}

void ReportHost::fillStandardObjects(const QString& logo, bool withUserName) {
    fillStandardObjects(m_design, "Picture1", logo, withUserName);
}

void ReportHost::fillStandardObjects(BandedDesign& design, const QString& pictureObject, const QString& logo,
                                     bool withUserName) {
    // Without the object, or without an existing logo file, the design keeps its own picture.
    if (BandedObject* picture = design.object(pictureObject);
        picture && !logo.isEmpty() && QFileInfo::exists(logo))
        picture->text = logo;
    design.setMemo("Unvan1", fw::App().CompanyName);
    design.setMemo("Unvan2", fw::ReadDatabaseIni("Rapor Tasarim", "Raporda Standart Unvan2", ""));
    // Empty conditions or caption leave the memo as the design has it instead of blanking it.
    if (!Templates().ReportConditions.isEmpty())
        design.setMemo("Kosullar", Templates().ReportConditions);
    if (!Templates().ReportCaption.isEmpty())
        design.setMemo("Baslik", Templates().ReportCaption);
    if (withUserName && !fw::App().UserName.isEmpty())
        design.setMemo("YetkiliAdi", fw::App().UserName);
}

PreparedReport ReportHost::prepare() const {
    return prepare(m_design);
}

PreparedReport ReportHost::prepare(const BandedDesign& design) const {
    BandedLayout layout(design);
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        layout.bind(linkName(it.key()), it.value());
    // Details hang on the first link "frDB" as their master, whatever their own number is.
    for (auto it = m_details.begin(); it != m_details.end(); ++it)
        layout.linkDetail(linkName(it.key()), "frDB", it.value().first, it.value().second);
    layout.setValue("UserCode", fw::App().UserCode);
    return layout.prepare();
}

} // namespace output
