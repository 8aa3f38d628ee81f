/*
 * Lays out a long guest check as slips and sends them one after another. prepare encodes the
 * lines, sets the breaks and splits the stream at the form feeds; LongCheckPrint sends each piece
 * and waits for the person between two slips.
 */
#include "LongCheckPrinter.h"

#include "DirectPrinter.h"
#include "Messages.h"
#include "Parameters.h"
#include "RawPrinter.h"
#include "TemplateState.h"

namespace output {

QList<QByteArray> LongCheckPrinter::prepare(const QStringList& linesIn, const QString& header1,
                                            const QString& header2) {
    QStringList lines = linesIn;
    if (lines.isEmpty())
        return {};
    if (fw::ReadStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "1") == "1")
        lines[0] += printerByte(15);
    const int perPage = fw::ReadStationParam("Printer", "DOS Çıktı Satır Sayısı", "55").toInt();
    int first = fw::ReadParam("Adisyon Basimi", "1.Sayfada Adisyon kalemleri sayisi", "40").toInt();
    QList<QByteArray> out;
    for (const QString& line : lines)
        out << DirectPrinter::encodeLine(line);
    const QByteArray h1 = DirectPrinter::encodeLine(header1), h2 = DirectPrinter::encodeLine(header2);
    const bool headers = !header1.isEmpty();
    // A first slip of 15 lines would make the later slips 0 lines long: then no breaks at all.
    if (perPage != 0 && first != 15 && first > 0) {
        int shift = 0;
        // With a first count of 40, row 40 takes the first break. From then on shift is 15 and
        // slip 25, so the next breaks fall on rows 60, 85 and 110, inserted header rows included.
        for (int i = 1; i < out.size(); ++i) {
            const int slip = first - shift;
            if (slip > 0 && (i + shift) % slip == 0 && i != out.size() - 1) {
                out[i] += QByteArray("\x0c\x1b\x63\x30\x04", 5);
                if (headers) {
                    out.insert(i + 1, h1);
                    out.insert(i + 2, h2);
                }
                shift = 15;
            }
        }
    }
    if (fw::ReadStationParam("Printer", "Sayfa Sonu Komutu Gonder", "1") == "1")
        out << QByteArray(1, char(12));
    QByteArray whole;
    for (const QByteArray& line : out)
        whole += line + "\r\n";
    if (fw::ReadStationParam("Adisyon", "Uzun Adisyonlari 2 sayfada bas", "1") != "1")
        return {whole};
    // One slip at a time; the text after the last form feed goes too.
    QList<QByteArray> pieces;
    int from = 0;
    // A piece ends with its form feed, so the cut bytes written behind that form feed open the
    // next piece.
    for (int at = int(whole.indexOf('\x0c')); at >= 0; at = int(whole.indexOf('\x0c', from))) {
        pieces << whole.mid(from, at + 1 - from);
        from = at + 1;
    }
    // A rest of line ends alone is dropped, otherwise the person would be asked to insert a slip
    // for nothing.
    if (from < whole.size() && !whole.mid(from).trimmed().isEmpty())
        pieces << whole.mid(from);
    // Later slips get 11 empty lines after their first line end, which for a break set above is
    // the one behind the cut bytes.
    for (int p = 1; p < pieces.size(); ++p) {
        const int eol = int(pieces[p].indexOf('\n', pieces[p].startsWith("\r\n") ? 2 : 0));
        if (eol >= 0)
            pieces[p].insert(eol + 1, QByteArray("\r\n").repeated(11));
    }
    return pieces;
}

bool LongCheckPrinter::LongCheckPrint(const QStringList& lines, const QString& header1,
                                      const QString& header2, const QString& printer) {
    const QList<QByteArray> pieces = prepare(lines, header1, header2);
    for (int p = 0; p < pieces.size(); ++p) {
        QString error;
        // A failure stops the job here; slips sent before it stay printed.
        if (!RawPrinter::send(pieces[p], printer, &error)) {
            fw::ShowMessage(error);
            return false;
        }
        if (p + 1 < pieces.size())
            fw::ShowInfo("2. Adisyonu Taktiktan Sonra TAMAM a basiniz...");
    }
    return true;
}

} // namespace output
