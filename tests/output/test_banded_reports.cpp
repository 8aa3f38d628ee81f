// Banded reports from folders of cases, on both engines: each folder holds a design (design.xml), the rows
// (data.sql, a statement a line), the links (links.txt: "frDB|SELECT …" a line, "detail|LINK|MASTER|MFIELD|
// DFIELD" for a detail link) and what pdftotext reads from the PDF (expected.txt, a page after each
// "=== sayfa N ===" line). A case that differs leaves produced.txt beside it for a look.
#include "BandedDesign.h"
#include "BandedLayout.h"
#include "BandedPainter.h"
#include "Clock.h"
#include "Queries.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace fw;
using namespace output;
using testsupport::TestDatabase;

namespace {

QString readUtf8(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What pdftotext reads, page by page, as laid out, each line with its spaces collapsed.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    p.waitForFinished(30000);
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    QString out;
    for (int k = 0; k < pages.size(); ++k) {
        if (k == pages.size() - 1 && pages[k].trimmed().isEmpty())
            break;
        out += "=== sayfa " + QString::number(k + 1) + " ===\n";
        for (QString line : pages[k].split('\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                out += line + "\n";
        }
    }
    return out;
}

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const auto m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestBandedReports : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void cases_data() {
        QTest::addColumn<QString>("folder");
        const QDir root(QString(CASES));
        for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            QTest::newRow(qPrintable(name)) << root.filePath(name);
    }
    void cases() {
        QFETCH(QString, folder);
        TestDatabase t;
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(21, 30)));
        for (const QString& line : readUtf8(folder + "/data.sql").split('\n', Qt::SkipEmptyParts))
            QVERIFY2(RunSQL(line).ok(), qPrintable(line));
        BandedDesign design;
        QString error;
        QVERIFY2(design.load(folder + "/design.xml", &error), qPrintable(error));
        // The design read back from what it saves is the same design.
        BandedDesign again;
        QVERIFY(again.fromXml(design.toXml()));
        QCOMPARE(again.toXml(), design.toXml());

        BandedLayout layout(design);
        std::vector<std::unique_ptr<TDDSet>> sets;
        for (const QString& line : readUtf8(folder + "/links.txt").split('\n', Qt::SkipEmptyParts)) {
            const QStringList p = line.split('|');
            if (p[0] == "detail") {
                layout.linkDetail(p.value(1), p.value(2), p.value(3), p.value(4));
                continue;
            }
            sets.push_back(std::make_unique<TDDSet>());
            sets.back()->CommandText = p.value(1);
            sets.back()->open();
            layout.bind(p[0], sets.back().get());
        }
        layout.setValue("UserCode", "DENİZ");
        const PreparedReport report = layout.prepare();
        const QString pdf = t.home() + "/report.pdf";
        QVERIFY2(BandedPainter::toPdf(report, pdf, 0, 0, &error), qPrintable(error));
        QCOMPARE(pdfPages(pdf), int(report.pages.size()));
        const QString produced = pdfText(pdf);
        const QString expected = readUtf8(folder + "/expected.txt");
        if (produced != expected) {
            QFile dump(folder + "/produced.txt");
            if (dump.open(QIODevice::WriteOnly))
                dump.write(produced.toUtf8());
        }
        QCOMPARE(produced, expected);
        Clock::setFixed({});
    }
};

QTEST_MAIN(TestBandedReports)
#include "test_banded_reports.moc"
