/*
 * Checks the consistency of the database and prints what breaks a rule. The optional stock file is
 * read completely before the database is opened, so a bad file ends the command early. Its
 * quantities go to Invariants::check as a map from product code to starting stock, which stays
 * empty without --stock.
 */
#include "VerifyCommands.h"

#include "Context.h"
#include "Errors.h"
#include "Invariants.h"

#include <QFile>

namespace cli {

namespace {

const QString VerifyUsage =
    "Kullanım: duvoctl [genel seçenekler] verify [--stock DOSYA]\n"
    "Veritabanının tutarlılığını denetler: kapanmış adisyonların toplamları ve ödemeleri, açık hesap, folyo\n"
    "ve personel kayıtları, adisyon ve fiş numaraları, masa başına tek açık adisyon, gönderilmiş siparişler.\n"
    "--stock: KODU<TAB>STOK satırları, satırlar yokken ürünlerin stoğu; stok da denetlenir.\n"
    "Tutarlıysa bir şey yazmaz; değilse KURAL<TAB>ANAHTAR<TAB>AÇIKLAMA satırları yazar ve 1 ile çıkar.";

int verify(Context& c, const QStringList& args) {
    QMap<QString, double> stock;
    if (!(args.isEmpty() || (args.size() == 2 && args[0] == "--stock"))) {
        fail(VerifyUsage);
        return 2;
    }
    if (args.size() == 2) {
        QFile file(args[1]);
        if (!file.open(QIODevice::ReadOnly)) {
            fail("Dosya okunamadı: " + args[1]);
            return 1;
        }
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
            bool ok = false;
            // A line without a tab gives an empty second field, which fails the conversion like
            // any other non-number. The decimal sign is a point: "12.5" is read, "12,5" is
            // refused.
            const double start = line.section('\t', 1, 1).trimmed().toDouble(&ok);
            if (!ok) {
                fail("Stok satırı okunamadı: " + line);
                return 1;
            }
            // A code listed twice keeps its last quantity.
            stock[line.section('\t', 0, 0).trimmed()] = start;
        }
    }
    if (!c.open())
        return 1;
    const QList<settlement::Invariants::Finding> found = settlement::Invariants::check(stock);
    if (found.isEmpty())
        return 0;
    // The header is printed only when something was found. Exit code 1 also stands for an
    // unreadable file or a failed open, so this output tells the cases apart.
    out("KURAL\tANAHTAR\tACIKLAMA");
    for (const auto& f : found)
        out(f.rule + "\t" + f.key + "\t" + f.text);
    fail(QString::number(found.size()) + " tutarsızlık bulundu.");
    return 1;
}

} // namespace

QList<Command> verifyCommands() {
    return {{"verify", {"verify [--stock DOSYA]", "veritabanının tutarlılığını denetler"}, VerifyUsage, verify}};
}

} // namespace cli
