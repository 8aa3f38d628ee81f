/*
 * Prints a form's dataset, either its current record or its whole list, by choosing a template,
 * making the default one where needed and handing both to the output engines. The two prepare
 * methods refuse when there is nothing to print and return a template name, which record and list
 * then pass to the engine. The banded path skips that preparation and picks a design file itself.
 * Printing may move the dataset's cursor, so record and list note the row beforehand and go back
 * to it afterwards.
 */
#include "FormPrint.h"

#include "BandedReports.h"
#include "DefaultListTemplate.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "RecordTemplate.h"
#include "TDDSet.h"
#include "TemplateEngine.h"
#include "TemplateState.h"

#include <QFile>
#include <algorithm>

namespace forms {

namespace {

QList<output::DefaultListTemplate::Column> listColumns(const QList<FormDesign::Column>& columns,
                                                       const fw::TDDSet& set) {
    QList<output::DefaultListTemplate::Column> out;
    for (const FormDesign::Column& c : columns) {
        // A print never shows a password or a card code.
        if (!set.hasField(c.field) || fw::TDDSet::isSecretField(c.field) ||
            c.field.contains("KARTKOD", Qt::CaseInsensitive))
            continue;
        output::DefaultListTemplate::Column t;
        t.field = c.field;
        t.caption = c.caption;
        t.pixelWidth = c.width;
        // Yes-no fields count as a numeric kind, so they are taken out here and handled as
        // non-numeric columns.
        t.numeric =
            fw::isNumericKind(set.field(c.field).kind) && set.field(c.field).kind != fw::FieldKind::Boolean;
        out << t;
    }
    return out;
}

} // namespace

QString FormPrint::prepareRecord(fw::TDDSet& set, const QString& shortName, const QString& base) {
    if (set.recNo() < 0)
        throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
    // Only the form's own template can be generated; any other base is returned by name with
    // nothing created.
    if (base == shortName) {
        QStringList fields;
        QList<int> widths;
        for (const fw::DataField& f : set.fields()) {
            if (!f.isData())
                continue;
            // Names and widths are parallel lists, so both must grow together. A text of size 200
            // gets 60, size 20 gets 20, and size 0 falls back to 30.
            fields << f.name;
            // Wide enough for the value: a text its column's width (at most 60), anything else 20.
            widths << (f.kind == fw::FieldKind::String ? std::clamp(f.size > 0 ? f.size : 30, 1, 60)
                       : f.kind == fw::FieldKind::Memo ? 60
                                                       : 20);
        }
        RecordTemplate::ensure(shortName, fields, widths);
    }
    return base + ".Rpf";
}

QString FormPrint::prepareList(fw::TDDSet& set, const QString& shortName, const QString& title,
                               const QList<FormDesign::Column>& columns) {
    if (set.isEmpty())
        throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
    output::DefaultListTemplate::write(shortName + ".Lst", title, listColumns(columns, set));
    // Shared engine state: it must be set before the template is printed, also when a caller uses
    // this method without list().
    output::Templates().ReportCaption = title;
    return shortName + ".Lst";
}

int FormPrint::record(fw::TDDSet& set, fw::TDDSet* detail, const QString& shortName, const QString& base,
                      bool banded) {
    if (banded) {
        if (set.recNo() < 0)
            throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
        // An existing FRF design wins: with base "Oda" and FRF/Oda.FRF present, "Oda.FRF" is run,
        // otherwise "Oda.FR3". The name is checked before it becomes part of a path.
        const bool older = fw::InstallFolder::isSafeName(base + ".FRF") &&
                           QFile::exists(fw::InstallFolder::path("FRF/" + base + ".FRF"));
        const int row = set.recNo();
        const auto r = output::BandedReports::run(!older, base + (older ? ".FRF" : ".FR3"), {&set, detail},
                                                  false, {});
        set.moveTo(row);
        return r.done ? 1 : 0;
    }
    const QString name = prepareRecord(set, shortName, base);
    const int row = set.recNo();
    // Without a detail set the list itself supplies the detail rows; the banded path passes the
    // null on instead.
    const int done = output::PrintTemplate(name, &set, detail ? detail : &set);
    set.moveTo(row);
    return done;
}

int FormPrint::list(fw::TDDSet& set, const QString& shortName, const QString& title,
                    const QList<FormDesign::Column>& columns) {
    const QString name = prepareList(set, shortName, title, columns);
    const int row = set.recNo();
    const int done = output::PrintTemplate(name, &set, &set);
    set.moveTo(row);
    return done;
}

bool FormPrint::redesignList(const QString& shortName, const QString& title,
                             const QList<FormDesign::Column>& columns, const fw::TDDSet& set) {
    // The name ends up in a path that is deleted, so an unsafe one returns false before any file
    // is touched.
    if (!fw::InstallFolder::isSafeName(shortName + ".Lst"))
        return false;
    QFile::remove(fw::InstallFolder::path("Tsr/" + shortName + ".Lst"));
    return output::DefaultListTemplate::write(shortName + ".Lst", title, listColumns(columns, set));
}

} // namespace forms
