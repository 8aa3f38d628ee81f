/*
 * Fills a text template with data and delivers the resulting lines to the screen, a file or a
 * printer. PrintTemplate settles the output kind, hands some kinds to the banded reports, and
 * otherwise lets TemplateEngine::run walk the template from top to bottom. Plain lines take their
 * values from the header dataset; a line with braces is a band, which expandBand repeats per
 * record of the detail dataset with subtotals and totals held in m_band. The finished lines go to
 * Deliver. The shared TemplateState carries the output kind, page header lines and conditions
 * between these steps.
 */
#include "TemplateEngine.h"

#include "AmountInWords.h"
#include "AppContext.h"
#include "BandedReports.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "CodePage.h"
#include "DirectPrinter.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "LongCheckPrinter.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "Queries.h"
#include "RawPrinter.h"
#include "SqlLiterals.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TemplateState.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cstdio>

#include <QFile>
#include <QLocale>

namespace output {

using fw::FieldKind;
using fw::TDDSet;

namespace {

const QChar kEuro(0x20AC);      // byte 0x80 of Windows-1254
const QChar kLineSplit(0x00E9); // byte 0xE9 of Windows-1254
// Fifteen of these in a line announce that the next template line is an SQL statement.
const QString kQueryMarker(15, '>');

// A job that cannot go on; its text is the job's error.
struct JobError {
    QString message;
};

bool isBandLine(const QString& line) {
    return line.contains('{') && line.contains('}');
}

// Removes "X" followed by one character wherever a colon stands after the first position.
QString withoutTypeHints(QString name) {
    // The search starts at 1 because a colon in first position is the centring prefix. "TARIH:D"
    // becomes "TARIH".
    for (int at = int(name.indexOf(':', 1)); at > 0; at = int(name.indexOf(':', 1)))
        name.remove(at, 2);
    return name;
}

bool isTimeName(const QString& name) {
    // The field's name decides, not its type: a matching field prints as hours and minutes when
    // its value can be read as a time.
    const QString upper = name.toUpper();
    return upper.contains("SAAT") || upper.contains("TIME");
}

QString plainText(const TDDSet& data, int field) {
    const fw::DataField& f = data.fields()[field];
    if (TDDSet::isSecretField(f.name))
        return QStringLiteral("******"); // whatever a site's template names, a password never prints
    const QVariant v = data.value(f.name);
    if (isTimeName(f.name)) {
        // The date is a mere carrier for a bare time and is not printed; 14:35:20 comes out as
        // "14:35". A value that gives no valid time falls through to the ordinary text.
        const QDateTime dt =
            v.typeId() == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), v.toTime()) : v.toDateTime();
        if (dt.isValid())
            return dt.time().toString("HH:mm");
    }
    return TDDSet::displayText(v, f.kind);
}

int fieldNumber(const TDDSet& data, const QString& name) {
    // ".0" is the first field and ".3" the fourth. A dot followed by no number gives -1 like an
    // unknown name, but a number beyond the fields throws, which the two callers treat
    // differently.
    if (name.startsWith('.')) {
        bool ok = false;
        const int at = name.mid(1).toInt(&ok);
        if (!ok)
            return -1;
        if (at < 0 || at >= data.fields().size())
            throw JobError{QString("Alan sırası listenin dışında: %1 (%2 alan var)")
                               .arg(name)
                               .arg(data.fields().size())};
        return at;
    }
    return data.fieldIndex(name);
}

} // namespace

// One placeholder of a band, parsed once and applied to every record. Its position in the list,
// counted from 1, is also its index in the total arrays of m_band and the number by which computed
// columns refer to it.
struct TemplateEngine::Column {
    // start is the column of "[" and width includes both brackets, so replaced text fills exactly
    // the room the placeholder took.
    int start = 0;
    int width = 0;
    bool right = false, centre = false, totalled = false;
    bool recordNo = false, groupKey = false, subKey = false;
    bool computed = false, running = false, debitCredit = false;
    bool multiply = false, divide = false;
    int decimals = 0;      // of a record's value
    int totalDecimals = 0; // of the totals
    // The two operands of a computed column, as 1-based column numbers; 0 belongs to no column.
    int a = 0, b = 0;
    QChar op;
    QString name;
};

TemplateEngine::TemplateEngine(const QString& templateName, TDDSet* header, TDDSet* detail)
    : m_name(templateName), m_upper(templateName.toUpper()), m_header(header), m_detail(detail) {}

QString TemplateEngine::formatNumber(double value, int decimals) {
    // Turkish notation: 1234.5 with two decimals prints as "1.234,50".
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(fw::Money::round(value, decimals), 'f', decimals);
}

QString TemplateEngine::place(const QString& textIn, int width, bool right, bool centre) {
    // The result has exactly width characters. Longer text keeps its beginning; "ABC" centred in
    // 10 gets (10 - 3 + 1) / 2 = 4 spaces in front and 3 behind.
    QString text = textIn.left(width);
    if (right)
        text = text.rightJustified(width, ' ');
    else if (centre)
        text = QString((width - text.size() + 1) / 2, ' ') + text;
    text = text.leftJustified(width, ' ');
    // Brackets in the data would otherwise read as placeholders when the line is scanned again.
    text.replace('[', ' ').replace(']', ' ');
    return text;
}

bool TemplateEngine::readTemplate(const QString& name, QStringList* lines, QString* error) {
    if (!fw::InstallFolder::isSafeName(name)) {
        *error = "Geçersiz şablon adı: " + name;
        return false;
    }
    const QString path = fw::InstallFolder::path("Tsr/" + name);
    QFile file(path);
    QString text;
    if (!file.open(QIODevice::ReadOnly) || !fw::CodePage::decode(file.readAll(), "CP1254", &text)) {
        *error = path + " " + fw::Translate("Form Dosyasi Bulunamadi");
        return false;
    }
    text.replace("\r\n", "\n");
    *lines = text.split('\n');
    // Drops the empty entry that a final line break leaves; it would otherwise print as an extra
    // line.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

QString TemplateEngine::convertPrinterCommands(const QString& lineIn) {
    QString line = lineIn;
    int from = 0;
    while (true) {
        const int open = int(line.indexOf('<', from));
        if (open < 0)
            break;
        const int close = int(line.indexOf('>', open));
        if (close < 0)
            break; // a "<" without a later ">" is text
        // "<027015>" holds groups of three digits and gives the two bytes 27 and 15.
        QString codes = line.mid(open + 1, close - open - 1);
        codes.remove(' ');
        QString bytes;
        for (int at = 0; at < codes.size(); at += 3) {
            bool ok = false;
            const int value = codes.mid(at, 3).toInt(&ok);
            // A bad group ends this command with a message; the bytes read before it are still
            // used and the rest of the line goes on.
            if (!ok || value < 0 || value > 255) {
                fw::ShowInfo("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı");
                break;
            }
            bytes += printerByte(value);
        }
        // The command's full width comes back as spaces after the bytes. Control bytes take no
        // room on paper, so the text behind "<027015>" stays in its column thanks to the 8 spaces.
        const int width = close - open + 1;
        line = line.left(open) + bytes + QString(width, ' ') + line.mid(close + 1);
        from = open + int(bytes.size()) + width;
    }
    return line;
}

QString TemplateEngine::fillPlain(const QString& lineIn) {
    QString line = lineIn;
    int from = 0;
    while (true) {
        const int open = int(line.indexOf('[', from));
        if (open < 0)
            break;
        const int close = int(line.indexOf(']', open));
        if (close < 0)
            break;
        // Brackets and padding spaces are part of the field's width, so a template widens a field
        // by adding spaces after the name.
        const int width = close - open + 1;
        QString inner = line.mid(open + 1, close - open - 1);
        bool right = false, centre = false, words = false;
        int decimals = -1;
        // Scaling marks are taken out before the prefix and the name are read, since they may
        // stand anywhere inside the brackets.
        const bool multiply = inner.contains("*M"), divide = inner.contains("/M");
        inner.remove("*M").remove("/M");
        const QChar prefix = inner.isEmpty() ? QChar() : inner[0];
        if (prefix == '>') {
            right = true;
            inner.remove(0, 1);
        } else if (prefix == '$' || prefix == kEuro) {
            right = true;
            decimals = 2;
            inner.remove(0, 1);
        } else if (prefix == '~') {
            right = true;
            // "~3TUTAR" prints three decimals; without a digit after "~" it is two.
            decimals = inner.size() > 1 && inner[1].isDigit() ? inner[1].digitValue() : 2;
            inner.remove(0, 2); // the character after "~" is always consumed
        } else if (prefix == ':') {
            centre = true;
            inner.remove(0, 1);
        } else if (prefix == '%') {
            words = true;
            inner.remove(0, 1);
        }
        QString name = withoutTypeHints(inner);
        name.remove(' ');
        QString text;
        const QString upper = name.toUpper();
        // BUGUN is the program's business date, while GTARIH and BUSAAT below come from the clock;
        // the two dates can differ.
        const QDate day = fw::ProgramDate();
        if (name == "BUGUN") {
            text = day.toString("dd.MM.yyyy");
        } else if (name.startsWith("BUGUN+")) {
            // "BUGUN+30" is the program date plus 30 days; an unreadable number adds none.
            text = day.addDays(name.mid(6).toInt()).toString("dd.MM.yyyy");
        } else if (name == "GTARIH") {
            text = fw::Clock::today().toString("dd.MM.yyyy");
        } else if (name == "BUSAAT") {
            text = fw::Clock::now().time().toString("HH:mm:ss");
        } else if (name == "PYETKILI") {
            text = fw::App().UserCode;
        } else if (upper == "UNVAN1") {
            text = fw::App().CompanyName;
        } else if (name == "UNVAN2") {
            text = fw::ReadDatabaseIni("Rapor Tasarim", "Raporda Standart Unvan2", "");
        } else if (upper == "MORVANE") {
            const QString source = fw::FSDM ? fw::FSDM->DB.DataSourceName() : QString();
            text = fw::ReadParam("Rapor Baslik", source, source);
        } else if (name == "FILITRE") {
            // Known but left blank, so the placeholder disappears instead of printing "UNDEFINED".
            text.clear();
        } else if (!m_header || !m_header->active()) {
            text = "UNDEFINED";
        } else {
            // A ".n" beyond the header's fields throws here and ends the whole job, whereas an
            // unknown name just prints "UNDEFINED".
            const int field = fieldNumber(*m_header, name);
            if (field < 0) {
                text = "UNDEFINED";
            } else {
                const fw::DataField& f = m_header->fields()[field];
                const QVariant v = m_header->value(f.name);
                // On plain lines whole-number fields are not counted as numeric; they print
                // through plainText without thousands separators chosen here.
                const bool numeric = (f.kind == FieldKind::Float || f.kind == FieldKind::Currency) &&
                                     !TDDSet::isSecretField(f.name);
                if (words && !TDDSet::isSecretField(f.name)) {
                    text = fw::AmountInWords(v.toDouble());
                } else if (numeric) {
                    // Without a decimals prefix, currency fields and names containing "$" or "€"
                    // get two decimals and other numbers none.
                    if (decimals < 0)
                        decimals =
                            (f.kind == FieldKind::Currency || f.name.contains('$') || f.name.contains(kEuro))
                                ? 2
                                : 0;
                    double value = v.toDouble();
                    if (multiply)
                        value *= 1000000;
                    if (divide)
                        value /= 1000000;
                    text = formatNumber(value, decimals);
                } else {
                    text = plainText(*m_header, field);
                }
            }
        }
        text.replace('[', ' ').replace(']', ' ');
        line = line.left(open) + place(text, width, right, centre) + line.mid(close + 1);
        // The replacement is as wide as the placeholder, so the scan goes on right behind it and
        // does not look into the inserted value.
        from = open + width;
    }
    return line;
}

void TemplateEngine::insertSplit(QStringList& lines, int& at, const QString& line) {
    // The split character makes two printed lines out of one; the second part is cut at 255
    // characters. The position moves past whatever was inserted, so later lines follow in order.
    const int split = int(line.indexOf(kLineSplit));
    if (split < 0) {
        lines.insert(at++, line);
        return;
    }
    lines.insert(at++, line.left(split));
    lines.insert(at++, line.mid(split + 1).left(255));
}

// Level 0 is the grand total, 1 the group and 2 the subgroup. The line starts as a copy of the
// band, so fixed text between the placeholders appears in totals as well.
QString TemplateEngine::totalsLine(const QString& band, const QList<Column>& columns, int level,
                                   const QString& countText) {
    QString line = band;
    for (int c = 1; c <= columns.size(); ++c) {
        const Column& col = columns[c - 1];
        QString text;
        // Only the totalled placeholders ("$", "+", "~", "€") show a total, computed ones too.
        if (col.totalled) {
            // A group change is noticed while the next record is being read, when part of its
            // values is already in the sums. With 150 from the old group and 30 from the new
            // record the sum is 180, and 180 - 30 gives 150. A column not yet reached has 0 in
            // current, so its sum stands as it is.
            const double current = level == 0 ? 0 : m_band.current[size_t(c)];
            const double total = (level == 0   ? m_band.grand
                                  : level == 1 ? m_band.group
                                               : m_band.sub)[size_t(c)] -
                                 current + (level == 0 ? 0 : 1e-11);
            text = formatNumber(total, m_band.lastFieldCurrency ? 2 : col.totalDecimals);
            // A positive balance is marked (B), a negative one (A) and zero (-). The mark counts
            // toward the field's width.
            if (col.computed && col.debitCredit)
                text += total > 0 ? " (B)" : total < 0 ? " (A)" : " (-)";
        }
        line.replace(col.start, col.width, place(text, col.width, col.right || col.totalled, col.centre));
    }
    // The count takes the first 12 characters of the line, which is the length of both count
    // texts: " Adet : " plus four digits.
    if (!countText.isEmpty())
        line.replace(0, std::min<int>(12, int(line.size())), countText.leftJustified(12, ' ').left(12));
    return line;
}

void TemplateEngine::closeGroup(QStringList& lines, int& at, const QString& band,
                                const QList<Column>& columns, const QString& newKey) {
    const int split = int(band.indexOf(kLineSplit));
    const int length = split >= 0 ? split : int(band.size());
    // Before the first group there is nothing to total, and a group whose key is empty gets no
    // totals line either.
    if (m_band.groupKeySeen && !m_band.groupKey.isEmpty()) {
        lines.insert(at++, (" " + QString(std::max(0, length - 3 - 1), '_')) + "_");
        insertSplit(lines, at,
                    totalsLine(band, columns, 1, QString::asprintf(" Adet : %4d", m_band.groupCount)));
        lines.insert(at++, QString());
    }
    // At the end of the data the last group is closed without opening a heading for a next one.
    if (!m_detail->eof()) {
        QString heading;
        if (m_upper.contains("YEVDEF")) {
            heading = " " + newKey.left(std::max(0, int(band.size()) - 4));
            // The bold codes wrap the heading; the mode bytes come from station parameters, so
            // they can be fitted to the printer.
            if (fw::ReadStationParam("Printer", "FONT Alanina Göre Koyu Yaz", "0") == "1")
                heading =
                    QString(printerByte(27)) +
                    printerByte(
                        fw::ReadStationParam("Printer", "Dos Çıktısında Koyu Yazı Modu", "71").toInt()) +
                    heading + printerByte(27) +
                    printerByte(fw::ReadStationParam("Printer", "Dos Çıktısında Koyu Yazı Modu İptali", "72")
                                    .toInt());
        } else {
            heading = " Grup : " + newKey.left(std::max(0, int(band.size()) - 12));
        }
        lines.insert(at++, heading);
        lines.insert(at++, " " + QString(std::max(0, int(heading.size()) - 1), '.'));
    }
    // The record that caused the change belongs to the new group, so the sums restart from its
    // values read so far, not from zero. Columns still to come add theirs afterwards.
    m_band.group = m_band.current;
    m_band.groupCount = 0;
}

// totals and heading are separate because the callers need them apart: a group change or the end
// of data wants totals without a heading, and the first subgroup of a group wants a heading
// without totals.
void TemplateEngine::closeSubgroup(QStringList& lines, int& at, const QString& band,
                                   const QList<Column>& columns, const QString& newKey, bool totals,
                                   bool heading) {
    const int length = int(band.size());
    if (totals && m_band.subKeySeen) {
        lines.insert(at++, " " + ("  " + QString(std::max(0, length - 3 - 3), '.')) + ".");
        insertSplit(lines, at,
                    totalsLine(band, columns, 2, QString::asprintf("   Adet:%4d", m_band.subCount)));
        lines.insert(at++, QString());
    }
    if (heading && !m_detail->eof()) {
        QString h = "   Alt Grup : " + newKey.left(std::max(0, length - 12));
        lines.insert(at++, h.leftJustified(std::max(int(h.size()), length - 1), '.'));
    }
    // As with groups, the new subgroup starts with the current record already in its sums.
    m_band.sub = m_band.current;
    m_band.subCount = 0;
}

void TemplateEngine::expandBand(QStringList& lines, int& index) {
    QString band = lines[index];
    const int brace = int(band.indexOf('}'));
    int padTo = 0;
    // Two digits after the closing brace give the smallest number of record lines: with "40" and
    // 12 records, 28 blank lines are added below the totals. They are read when at least three
    // characters follow the brace.
    if (band.size() - brace - 1 >= 3) {
        padTo = band.mid(brace + 1, 2).toInt();
        band.remove(brace + 1, 2);
    }
    band = band.left(brace + 1);
    // The two lines above a band are its column headings, taken as the page header below, so they
    // must exist.
    if (index < 2)
        throw JobError{"Bant satırı şablonun ilk iki satırında olamaz."};
    TemplateState& state = Templates();
    // Saved for toPrinter, which hands them on as page headers. With several bands the last one's
    // headings remain.
    state.PageHeaderLines = {lines[index - 2], lines[index - 1]};
    if ((m_upper.contains(".RPR") || m_upper.contains(".LST")) && !state.ReportConditions.isEmpty()) {
        // The conditions and a blank line go above the two heading lines, which pushes the band
        // down by two; index follows it.
        lines.insert(index - 2, (" " + state.ReportConditions.trimmed()).left(int(band.size()) - 1));
        lines.insert(index - 1, QString());
        index += 2;
    }
    // The band's own line becomes a blank one. Output is inserted in front of it, so it ends up as
    // the line after the block, and it is what remains when there is no detail dataset.
    lines[index] = " ";
    if (!m_detail)
        return;

    const int braceColumn = int(band.indexOf('{'));
    // Spaces in place of the braces keep the columns where the template has them.
    band.replace('{', ' ').replace('}', ' ');

    m_band = BandState{}; // totals, counts, record numbers, keys and the question are this band's own
    // The band's placeholders, read once.
    QList<Column> columns;
    for (int from = 0;;) {
        const int open = int(band.indexOf('[', from));
        const int close = open < 0 ? -1 : int(band.indexOf(']', open));
        if (close < 0)
            break;
        Column col;
        col.start = open;
        col.width = close - open + 1;
        QString inner = band.mid(open + 1, close - open - 1);
        col.multiply = inner.contains("*M");
        col.divide = inner.contains("/M");
        inner.remove("*M").remove("/M");
        // The marks "#" and "&" stand in second place, behind a prefix character, as in "[>#]" for
        // a right-aligned record number.
        col.recordNo = inner.size() >= 2 && inner[1] == '#';
        col.groupKey = inner.startsWith('^');
        col.subKey = inner.startsWith('_');
        col.computed = inner.size() >= 2 && inner[1] == '&';
        col.running = col.computed && inner.size() >= 3 && inner[2] == '&';
        col.debitCredit = col.computed && inner.contains("BA");
        const QChar prefix = inner.isEmpty() ? QChar() : inner[0];
        QString name = inner;
        if (col.groupKey || col.subKey) {
            name.remove(0, 1);
        } else if (prefix == '~') {
            col.totalled = col.right = true;
            if (inner.size() > 1 && inner[1].isDigit()) {
                col.decimals = col.totalDecimals = inner[1].digitValue();
                name.remove(0, 2);
            } else {
                col.totalDecimals = 2; // the records show none, the totals two
                name.remove(0, 1);
            }
        } else if (prefix == '|') {
            col.right = true;
            if (inner.size() > 1 && inner[1].isDigit()) {
                // "|" formats like "~" but leaves the column out of the totals.
                col.decimals = inner[1].digitValue();
                name.remove(0, 2);
            } else {
                name.remove(0, 1);
            }
        } else if (prefix == '$' || prefix == kEuro) {
            col.totalled = col.right = true;
            col.decimals = col.totalDecimals = 2;
            name.remove(0, 1);
        } else if (prefix == '+' || prefix == '>') {
            // "+" and ">" both align right without decimals; "+" is also totalled.
            col.totalled = prefix == '+';
            col.right = true;
            name.remove(0, 1);
        } else if (prefix == ':') {
            col.centre = true;
            name.remove(0, 1);
        }
        if (col.computed) {
            col.decimals = 2; // a computed value prints with two decimals
            if (col.debitCredit)
                col.totalDecimals = 2;
            // For "[$&03-04BA]" the operands are "03-04BA": a is 3, op is "-", b is 4, and BA asks
            // for the (B)/(A) mark. Operand numbers take two digits, and a missing operator means
            // "+".
            const QString operands = inner.mid(col.running ? 3 : 2).remove(' ');
            col.a = operands.mid(0, 2).toInt();
            col.op = operands.size() > 2 ? operands[2] : QChar('+');
            col.b = operands.mid(3, 2).toInt();
        }
        name = withoutTypeHints(name);
        name.remove(' ');
        col.name = name;
        if (col.groupKey)
            m_band.hasGroupKey = true;
        if (col.subKey)
            m_band.hasSubKey = true;
        columns.append(col);
        from = close + 1;
    }
    // The total arrays are indexed by column number, and operands are clamped to 200 further down,
    // so the band may not have more columns than that.
    if (columns.size() > 200)
        throw JobError{"Bant satırında en fazla 200 alan olabilir."};

    // In these ledger lists a record adds to the totals when its KODU has three characters: "100"
    // counts, "100.01" is listed without being added.
    const bool ledger =
        QStringList{"FMIZAN.LST",  "FMIZAN0.LST", "FMIZAN1.LST",  "FMIZANKUM0.LST", "FMIZAN2.LST",
                    "FMIZAN3.LST", "FMIZANX.LST", "FMUHFISI.RPF", "YEVDEF.RPR"}
            .contains(m_upper);
    const bool bold = fw::ReadStationParam("Printer", "FONT Alanina Göre Koyu Yaz", "0") == "1";
    // Applies when the header says lines were printed before and the detail marks which ones. The
    // order slip SIPARIS.RPF is exempt and prints them again.
    const bool skipPrinted = state.SkipPrintedLines && m_header && m_header->active() &&
                             m_header->hasField("YAZCOUNT") && m_header->asInt("YAZCOUNT") != 0 &&
                             m_detail->hasField("YAZ") && m_upper != "SIPARIS.RPF";
    int at = index;
    m_detail->first();
    while (!m_detail->eof() && !m_detail->isEmpty()) {
        // Cleared for every record: a zero tells totalsLine that the column has not been read yet.
        m_band.current.fill(0);
        QString line = band;
        for (int c = 1; c <= columns.size(); ++c) {
            const Column& col = columns[c - 1];
            QString text;
            if (col.recordNo) {
                text = QString::number(m_band.recordNo + 1);
            } else if (col.computed && !col.running) {
                // Columns are worked through from left to right, so an operand must stand left of
                // the result; one further right still reads as 0.
                const double x = m_band.current[size_t(std::clamp(col.a, 0, 200))];
                const double y = m_band.current[size_t(std::clamp(col.b, 0, 200))];
                const double v = col.op == '-'   ? x - y
                                 : col.op == '*' ? x * y
                                 : col.op == '/' ? (y == 0 ? 0 : x / y)
                                                 : x + y;
                m_band.current[size_t(c)] = v;
                // Totals of a computed column add up the record results; the operation is not
                // repeated on the totals. For 2 x 5 and 3 x 4 the total is 10 + 12 = 22.
                m_band.sub[size_t(c)] += v;
                m_band.group[size_t(c)] += v;
                m_band.grand[size_t(c)] += v;
                text = formatNumber(v, 2);
                if (col.debitCredit)
                    text += v > 0 ? " (B)" : v < 0 ? " (A)" : " (-)";
            } else if (col.running) {
                const size_t a = size_t(std::clamp(col.a, 0, 200)), b = size_t(std::clamp(col.b, 0, 200));
                // A running column is the difference of two accumulated columns, whatever operator
                // is written. In a band without keys, records of 100/0 and 0/30 show 100 and then
                // 70.
                m_band.grand[size_t(c)] = m_band.grand[a] - m_band.grand[b];
                m_band.group[size_t(c)] = m_band.group[a] - m_band.group[b];
                m_band.sub[size_t(c)] = m_band.sub[a] - m_band.sub[b];
                // The innermost level the band has a key for supplies the printed value.
                const double v = m_band.hasSubKey     ? m_band.sub[size_t(c)]
                                 : m_band.hasGroupKey ? m_band.group[size_t(c)]
                                                      : m_band.grand[size_t(c)];
                text = formatNumber(v, 2);
                if (col.debitCredit)
                    text += v > 0 ? " (B)" : v < 0 ? " (A)" : " (-)";
            } else {
                int field = -1;
                try {
                    field = fieldNumber(*m_detail, col.name);
                } catch (const JobError&) {
                    field = -1;
                }
                if (field < 0) {
                    // On the first record the question comes for each unknown column; later it is
                    // not repeated once asked. Names starting with "3" stay blank without a
                    // question. Agreeing leaves the column blank, refusing ends the job.
                    if ((m_band.recordNo == 0 || !m_band.asked) && !col.name.startsWith('3')) {
                        m_band.asked = true;
                        if (!fw::AskYesNoCancel(col.name +
                                                fw::Translate(" isimli alan hatali ; Devam Edilsin mi ?")))
                            throw JobError{"Alan bulunamadı: " + col.name};
                    }
                } else {
                    const fw::DataField& f = m_detail->fields()[field];
                    // Unlike on plain lines, whole-number fields count as numbers here, so they
                    // can be totalled.
                    const bool numeric = (f.kind == FieldKind::Float || f.kind == FieldKind::Currency ||
                                          f.kind == FieldKind::SmallInt || f.kind == FieldKind::Integer) &&
                                         !TDDSet::isSecretField(f.name);
                    m_band.lastFieldCurrency = f.kind == FieldKind::Currency;
                    if (numeric && !col.groupKey && !col.subKey) {
                        const double v = m_detail->value(f.name).toDouble();
                        // The sums take the stored value; the scaling by a million below touches
                        // just the printed text of the record.
                        m_band.current[size_t(c)] = v;
                        const bool counts = !ledger || m_detail->asString("KODU").size() == 3;
                        if (counts) {
                            if (!ledger)
                                m_band.sub[size_t(c)] += v;
                            m_band.group[size_t(c)] += v;
                            m_band.grand[size_t(c)] += v;
                        }
                        double shown = v;
                        if (col.multiply)
                            shown *= 1000000;
                        if (col.divide)
                            shown /= 1000000;
                        text = formatNumber(shown, f.kind == FieldKind::Currency ? 2 : col.decimals);
                    } else {
                        text = plainText(*m_detail, field);
                    }
                }
            }
            line.replace(col.start, col.width, place(text, col.width, col.right, col.centre));
            // Keys are compared as printed text against the previous record's, so the detail rows
            // must arrive sorted by key or the same group opens again. The old group's lines go in
            // before this record's line, which is inserted at the end of the pass.
            if (col.groupKey && (!m_band.groupKeySeen || text != m_band.groupKey)) {
                // The open subgroup is totalled first, so its lines stand above those of the group
                // that contains it.
                if (m_band.hasSubKey && m_band.subCount > 0)
                    closeSubgroup(lines, at, band, columns, QString(), true, false);
                closeGroup(lines, at, band, columns, text);
                // Makes the next subgroup print its heading even when its key text equals the last
                // one of the old group.
                if (m_band.hasSubKey)
                    m_band.subKeySeen = false;
                m_band.groupKey = text;
                m_band.groupKeySeen = true;
            }
            if (col.subKey)
                m_band.newSubKey = text;
        }
        // Checked after the columns, so the subgroup heading comes below the group heading
        // wherever its placeholder stands. A group count of 0 means the group was just opened and
        // has no earlier subgroup to total.
        if (m_band.hasSubKey && (!m_band.subKeySeen || m_band.newSubKey != m_band.subKey)) {
            closeSubgroup(lines, at, band, columns, m_band.newSubKey, m_band.groupCount > 0, true);
            m_band.subKey = m_band.newSubKey;
            m_band.subKeySeen = true;
        }
        // Wrapped after the columns are placed, because the extra bytes would shift the start
        // positions.
        if (bold && m_detail->hasField("FONT") && m_detail->asInt("FONT") == 1)
            line =
                QString(printerByte(27)) +
                printerByte(fw::ReadStationParam("Printer", "Dos Çıktısında Koyu Yazı Modu", "71").toInt()) +
                line + printerByte(27) +
                printerByte(
                    fw::ReadStationParam("Printer", "Dos Çıktısında Koyu Yazı Modu İptali", "72").toInt());
        // A line printed earlier stays as an empty line, so the new ones land in their old places
        // on the paper. It has already been added to totals and counts.
        if (skipPrinted && m_detail->asBool("YAZ"))
            line.clear();
        insertSplit(lines, at, line);
        // Counted after the group checks, so a closing group's count leaves out the record that
        // opened the next one.
        ++m_band.bandCount;
        ++m_band.groupCount;
        ++m_band.subCount;
        ++m_band.recordNo;
        m_detail->next();
    }
    // No record is pending any more; without this the last record would be subtracted from the
    // closing totals.
    m_band.current.fill(0);
    if (m_band.hasSubKey && m_band.subCount > 0)
        closeSubgroup(lines, at, band, columns, QString(), true, false);
    if (m_band.hasGroupKey)
        closeGroup(lines, at, band, columns, QString());
    if (ledger && m_upper != "FMIZAN0.LST" && m_upper != "FMIZAN1.LST" && m_upper != "FMUHFISI.RPF" &&
        m_upper != "YEVDEF.RPR" &&
        fw::ReadParam("Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla", "0") == "1") {
        // The balance columns 5 and 6 take the difference of the grand totals in columns 3 and 4:
        // 500 against 300 gives 200 and 0. The positions are fixed, so the template must keep this
        // column order.
        const double debit = m_band.grand[3], credit = m_band.grand[4];
        m_band.grand[5] = std::max(debit - credit, 0.0);
        m_band.grand[6] = std::max(credit - debit, 0.0);
    }
    const int split = int(band.indexOf(kLineSplit));
    // The double rule starts where the opening brace stood: with the brace at column 10 in a band
    // of 80, 10 spaces and 70 "=" are printed.
    QString underline = " " + QString(std::max(0, braceColumn - 1), ' ');
    underline = underline.leftJustified(
        std::max(int(underline.size()), (split >= 0 ? split : int(band.size())) - 1), '=');
    lines.insert(at++, underline + "=");
    insertSplit(lines, at, totalsLine(band, columns, 0, QString()));
    for (int n = m_band.bandCount; n < padTo; ++n)
        lines.insert(at++, QString());
    if (fw::ReadStationParam("Rapor Ciktisi", "Listelenen Kismi Yazsin", "1") == "1" &&
        !m_upper.contains(".RPF")) {
        lines.insert(at++, " ");
        lines.insert(at++, " _______________");
        lines.insert(at++, fw::Translate(" Listelenen") + QString::asprintf("%5d", m_band.bandCount));
    }
    // Rewound for a following band or for the caller, who may go on using the dataset.
    m_detail->first();
    // Points at the blank line left from the band. The loop in run steps past it, so the inserted
    // records are not searched for placeholders again.
    index = at;
}

bool TemplateEngine::run(QStringList* out, QString* error) {
    QStringList lines;
    if (!readTemplate(m_name, &lines, error))
        return false;
    try {
        for (int i = 0; i < lines.size(); ++i) {
            // The marker and its statement are both removed, which brings the line after them to
            // position i; it is handled in this same pass.
            if (lines[i].contains(kQueryMarker)) {
                lines.removeAt(i);
                if (i >= lines.size())
                    break;
                QString sql = lines[i];
                sql.replace("BUGUN", fw::SqlProgramDate());
                lines.removeAt(i);
                const fw::QueryResult result = fw::RunSQL(sql);
                if (result.ok()) {
                    // The member keeps the result alive, since m_detail is a bare pointer. Bands
                    // further down use this dataset; after a failed query they go on with the
                    // previous one.
                    m_queried = result.shared();
                    m_detail = m_queried.get();
                }
                if (i >= lines.size())
                    break;
            }
            if (!isBandLine(lines[i])) {
                lines[i] = fillPlain(convertPrinterCommands(lines[i]));
            } else {
                expandBand(lines, i);
            }
        }
    } catch (const JobError& e) {
        *error = e.message;
        // The job may have stopped in the middle of a band, so the dataset is put back on its
        // first record. The output list is left untouched.
        if (m_detail && m_detail->active())
            m_detail->first();
        return false;
    }
    *out = lines;
    return true;
}

QString ResolvePrinter(const QString& wanted) {
    const QStringList installed = RawPrinter::installedPrinters();
    // The match against the installed printers comes first, then an address or path taken
    // literally, and after that the choice dialog. An empty result tells the caller not to print.
    QString printer = wanted.isEmpty() ? QString() : RawPrinter::match(wanted, installed);
    if (printer.isEmpty() && (wanted.contains("://") || wanted.startsWith('/')))
        printer = wanted; // a device named where it is
    if (printer.isEmpty() && Templates().ChoosePrinter)
        printer = Templates().ChoosePrinter(installed, wanted);
    else if (printer.isEmpty())
        fw::ShowMessage("Yazıcı bulunamadı: " + wanted);
    return printer;
}

namespace {

bool preview(const QString& caption, const QStringList& lines) {
    if (Templates().Preview)
        return Templates().Preview(caption, lines);
    // Without a preview window the lines go to standard output, with the same byte conversion as
    // the text file.
    for (const QString& line : lines) {
        const QByteArray bytes = lineBytes(line) + "\n";
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    std::fflush(stdout);
    return true;
}

bool textFile(const QString& templateName, const QStringList& lines) {
    const QString folder = fw::InstallFolder::ensureFolder("Text");
    // For "LISTE.RPR" the suggested name is "Text/LISTE.txt"; without a dialog it is used straight
    // away.
    const QString suggested = QDir(folder).filePath(QFileInfo(templateName).completeBaseName() + ".txt");
    const QString path = Templates().ChooseTextFile ? Templates().ChooseTextFile(suggested) : suggested;
    if (path.isEmpty())
        return false; // the person cancelled
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fw::ShowMessage("Error:OpenFile! " + path);
        return false;
    }
    for (const QString& line : lines)
        file.write(lineBytes(line) + "\r\n");
    return file.flush();
}

bool toPrinter(const QStringList& lines, const QString& wanted, bool longCheck = false) {
    const QString printer = ResolvePrinter(wanted);
    if (printer.isEmpty())
        return false; // no printer chosen: nothing printed
    const QStringList& header = Templates().PageHeaderLines;
    // value() yields an empty heading when the list has fewer than two lines.
    if (longCheck)
        return LongCheckPrinter::LongCheckPrint(lines, header.value(0), header.value(1), printer);
    return DirectPrinter::DirectPrint(lines, header.value(0), header.value(1), printer);
}

// The detail rows as an XML document in the installation folder (XMLDosya.XML), replacing it.
bool saveXml(TDDSet* detail) {
    if (!detail || !detail->active())
        return false;
    // The previous document stays until commit succeeds, so an interrupted run leaves no
    // half-written one in its place.
    QSaveFile file(fw::InstallFolder::path("XMLDosya.XML"));
    if (!file.open(QIODevice::WriteOnly)) {
        fw::ShowMessage("Error:OpenFile! " + file.fileName());
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("DATAPACKET");
    xml.writeStartElement("METADATA");
    for (const fw::DataField& f : detail->fields()) {
        xml.writeEmptyElement("FIELD");
        xml.writeAttribute("attrname", f.name);
        xml.writeAttribute("fieldtype", isNumericKind(f.kind)    ? "r8"
                                        : fw::isDateKind(f.kind) ? "dateTime"
                                                                 : "string");
    }
    xml.writeEndElement();
    xml.writeStartElement("ROWDATA");
    // Rows are read by number, so writing the document does not depend on the current record.
    for (int row = 0; row < detail->recordCount(); ++row) {
        xml.writeEmptyElement("ROW");
        for (const fw::DataField& f : detail->fields())
            xml.writeAttribute(f.name, TDDSet::displayText(detail->valueAt(row, f.name), f.kind));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return file.commit();
}

} // namespace

int PrintTemplate(const QString& templateName, TDDSet* header, TDDSet* detail, const QString& printer,
                  const QString& mark) {
    TemplateState& state = Templates();
    const QString upper = templateName.toUpper();
    if (upper.contains(".RPF")) {
        // Forms go to the screen unless direct printing is chosen, and the parameter, on by
        // default, turns them to the printer. The changed kind stays in the shared state after
        // this call.
        if (state.OutputKind != 9)
            state.OutputKind = 0;
        if (fw::ReadParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "1") == "1")
            state.OutputKind = 9;
    }
    // Lists on "Ekran II" become banded lists built from the template, and a list of kind 5 runs the banded
    // design kept under its name; neither fills the template here.
    if (state.OutputKind == 1 && !upper.contains(".RPF"))
        return BandedReports::autoList(templateName, detail, {}).done ? 1 : 0;
    if (state.OutputKind == 5 && upper.contains(".LST")) {
        QString design = QFileInfo(templateName).fileName();
        design = design.left(int(design.toUpper().indexOf(".LST"))) + ".FR3";
        return BandedReports::runSql(true, design, detail, {}).done ? 1 : 0;
    }
    QStringList lines;
    QString error;
    TemplateEngine engine(templateName, header, detail);
    if (!engine.run(&lines, &error)) {
        fw::ShowError(error);
        return 0;
    }
    // The mark becomes the first printed line, after filling, so brackets or braces in it are not
    // interpreted.
    if (!mark.isEmpty())
        lines.prepend(mark);
    // Stored before delivery, so the lines are still there when printing fails or is cancelled.
    state.LastLines = lines;
    if (state.OutputKind == 5 && upper.contains(".RPR"))
        return saveXml(detail) ? 1 : 0;
    return Deliver(templateName, lines, state.OutputKind, printer) ? 1 : 0;
}

bool Deliver(const QString& templateName, const QStringList& lines, int outputKind, const QString& printer) {
    const QString upper = templateName.toUpper();
    bool done = false;
    // These folio and invoice forms ignore the output kind passed in; a station parameter of their
    // own decides.
    if (upper == "TCIN.RPF" || upper == "FFATURA.RPF" || upper == "OZFAT.RPF") {
        const QString kind = fw::ReadStationParam(
            "Printer", "Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)", "0");
        if (kind == "1")
            done = toPrinter(lines, printer);
        else if (kind == "4")
            done = textFile(templateName, lines);
        else if (kind == "0" || kind == "2")
            done = preview(templateName, lines);
        else
            fw::ShowMessage("Bu çıktı türü bu kurulumda yok: " + kind);
        return done;
    }
    switch (outputKind) {
    case 0:
    // PrintTemplate does not send kind 1 here, since it turns lists of that kind into banded ones
    // and sets forms to 0 or 9; the case serves direct callers.
    case 1:
        done = preview(templateName, lines);
        break;
    case 3:
        done = textFile(templateName, lines);
        break;
    case 9:
        // The long guest check goes slip by slip on the roll printer.
        done = toPrinter(lines, printer,
                         upper == "ADISYON.RPF" &&
                             fw::ReadParam("Adisyon", "Epson TMU Printerda Uzun Adisyon Bas", "0") == "1");
        break;
    // A kind without a delivery here gives a message and false, so the caller does not take the
    // job as done.
    default:
        fw::ShowMessage("Bu çıktı türü bu kurulumda yok: " + QString::number(outputKind));
        break;
    }
    return done;
}

} // namespace output
