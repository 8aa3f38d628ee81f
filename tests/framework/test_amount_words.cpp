// Amounts in Turkish words and the old-to-new lira conversion.
#include "AmountInWords.h"

#include <QtTest>

using namespace fw;

// Compares NumberToWords, AmountInWords and the lira conversions with fixed expected results. The
// word tests are table driven: Qt Test runs numbers_data or amounts_data first, then calls the
// slot of the same base name once per row, where QFETCH finds the values by column name.
class TestAmountWords : public QObject {
    Q_OBJECT
private slots:
    void numbers_data() {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("negative") << qint64(-5) << "";
        QTest::newRow("100") << qint64(100) << "Yüz";
        QTest::newRow("345") << qint64(345) << "ÜçYüzKırkBeş";
        // A lone thousand has no Bir in front, even inside 1001000, whereas a million keeps it.
        QTest::newRow("1000") << qint64(1000) << "Bin";
        QTest::newRow("1100") << qint64(1100) << "BinYüz";
        QTest::newRow("11000") << qint64(11000) << "OnBirBin";
        QTest::newRow("2001") << qint64(2001) << "İkiBinBir";
        QTest::newRow("1001000") << qint64(1001000) << "BirMilyonBin";
        QTest::newRow("1000000") << qint64(1000000) << "BirMilyon";
        QTest::newRow("trillion") << qint64(1000000000000) << "BirTrilyon";
        QTest::newRow("largest") << qint64(999999999999999)
                                 << "DokuzYüzDoksanDokuzTrilyonDokuzYüzDoksanDokuzMilyar"
                                    "DokuzYüzDoksanDokuzMilyonDokuzYüzDoksanDokuzBin"
                                    "DokuzYüzDoksanDokuz";
    }
    void numbers() {
        QFETCH(qint64, number);
        QFETCH(QString, words);
        QCOMPARE(NumberToWords(number), words);
    }

    void amounts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("12.5") << 12.5 << "YALNIZ:OnİkiTL-ElliKR tur. ";
        QTest::newRow("whole") << 7.0 << "YALNIZ:YediTL-KR tur. ";
        // A negative amount yields no words, yet the TL and KR labels and the closing space
        // remain.
        QTest::newRow("refund") << -12.5 << "YALNIZ:TL-KR tur. ";
        // Rounding to kuruş carries into the lira: 1.999 becomes 2.00, so the kuruş part is empty.
        QTest::newRow("carry") << 1.999 << "YALNIZ:İkiTL-KR tur. ";
        // Read as decimals, 28.5 and 27.5 kuruş both go to the even 28, while 28.51 is past the
        // tie and gives 29.
        QTest::newRow("half to even, down") << 0.285 << "YALNIZ:TL-YirmiSekizKR tur. ";
        QTest::newRow("half to even, up") << 0.275 << "YALNIZ:TL-YirmiSekizKR tur. ";
        QTest::newRow("just over half") << 0.2851 << "YALNIZ:TL-YirmiDokuzKR tur. ";
        QTest::newRow("large") << 1234567.89
                               << "YALNIZ:BirMilyonİkiYüzOtuzDörtBinBeşYüzAltmışYediTL-SeksenDokuzKR tur. ";
    }
    void amounts() {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(amount), words);
    }

    void lira() {
        // 1234567 over a million is 1.234567, cut to 1.23 by rounding; 1.235 goes up to 1.24.
        QCOMPARE(AmountWords::tlToYtl(1234567), 1.23);
        QCOMPARE(AmountWords::tlToYtl(1235000), 1.24);
        QCOMPARE(AmountWords::tlToYtl(5000000000LL), 5000.0); // past 32 bits
        QCOMPARE(AmountWords::ytlToTl(2.5), 2500000.0);
    }
};

QTEST_GUILESS_MAIN(TestAmountWords)
#include "test_amount_words.moc"
