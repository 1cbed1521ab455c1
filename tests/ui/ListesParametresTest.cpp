// The editor's lists: the value behind each item and the item that shows a stored value, row by row.

#include "runs/FichiersDonnees.h"
#include "ui/ListesParametres.h"

#include <QTest>

using namespace vasterel::ui;

class ListesParametresTest : public QObject {
    Q_OBJECT
  private slots:
    void items_data();
    void items();
    void valeurVersIndex_data();
    void valeurVersIndex();
    void allerRetour();
    void bornesDuFichier();
};

// Rows that share one list are grouped in a loop, and each row still gets its own named data row,
// so a failure reports the exact row.
void ListesParametresTest::items_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QList<float>>("valeurs");
    // Non-negative items carry a leading space where a minus sign would stand, and the texts must
    // match that spacing exactly.
    const QStringList demis{" 0", " 0.5", " 1"};
    const QList<float> valeursDemis{0, 0.5f, 1};
    for (int ligne : {1, 4, 6, 8, 15, 16})
        QTest::addRow("half steps, row %d", ligne) << ligne << demis << valeursDemis;
    // The last item of the length row stands for 2, not 1.5.
    QTest::newRow("length, row 5") << 5 << QStringList{" 0", " 0.5", " 1", " 2"}
                                   << QList<float>{0, 0.5f, 1, 2};
    for (int ligne : {9, 11, 23, 24, 25})
        QTest::addRow("malus, row %d", ligne)
            << ligne << QStringList{"-1", "-0.5", " 0"} << QList<float>{-1, -0.5f, 0};
    for (int ligne : {12, 14})
        QTest::addRow("whole points, row %d", ligne)
            << ligne << QStringList{" 0", " 1", " 2", " 3", " 4"} << QList<float>{0, 1, 2, 3, 4};
    for (int ligne : {17, 19, 22})
        QTest::addRow("fit, row %d", ligne)
            << ligne << QStringList{"-4", "-3", "-2", "-1", " 0", " 1", " 2", " 3", " 4"}
            << QList<float>{-4, -3, -2, -1, 0, 1, 2, 3, 4};
}

// Compares the row's item texts as a whole list first, then checks the value behind each index
// against the expected values.
void ListesParametresTest::items() {
    QFETCH(int, ligne);
    QFETCH(QStringList, textes);
    QFETCH(QList<float>, valeurs);
    QStringList lus;
    for (const std::string &t : ItemsDeLigne(ligne))
        lus << QString::fromStdString(t);
    QCOMPARE(lus, textes);
    for (int i = 0; i < valeurs.size(); ++i)
        QCOMPARE(ChercheValeurDepuisIndex(i, ligne), valeurs[i]);
}

void ListesParametresTest::valeurVersIndex_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<float>("valeur");
    QTest::addColumn<int>("index");
    // Halves go to the even neighbour.
    QTest::newRow("row 1: 0.25 shows 0") << 1 << 0.25f << 0;
    // 0.75 lies midway between item 1 (0.5) and item 2 (1), and it goes to index 2 because that is
    // the even one; 0.25 likewise goes to index 0.
    QTest::newRow("row 1: 0.75 shows 1") << 1 << 0.75f << 2;
    QTest::newRow("row 13: 1.5 shows 2") << 13 << 1.5f << 2;
    QTest::newRow("row 13: 2.5 shows 2") << 13 << 2.5f << 2;
    QTest::newRow("row 5: 2 is the last item") << 5 << 2.0f << 3;
    // On row 5, any value above 2 clamps to index 3, the last item.
    QTest::newRow("row 5: 7 is the last item") << 5 << 7.0f << 3;
    QTest::newRow("row 24: -0.5") << 24 << -0.5f << 1;
    // Row 10 has no value of -2, yet -2 still maps to index 0, the "-1" item.
    QTest::newRow("row 10: any other malus shows -1") << 10 << -2.0f << 0;
    QTest::newRow("row 20: -2.5 shows -2") << 20 << -2.5f << 2;
    // Only a hand-edited file holds these; the window shows them apart.
    QTest::newRow("row 1: 3 is past the list") << 1 << 3.0f << 6;
    // Out-of-list values do not clamp here: 3 on row 1 gives index 6, past the three items, and -1
    // on row 12 gives index -1.
    QTest::newRow("row 12: -1 is before the list") << 12 << -1.0f << -1;
}

void ListesParametresTest::valeurVersIndex() {
    QFETCH(int, ligne);
    QFETCH(float, valeur);
    QFETCH(int, index);
    QCOMPARE(ChercheIndexDepuisValeur(valeur, ligne), index);
}

// The round trip only holds if no two items of a row share a value and each value lands exactly on
// its own item.
void ListesParametresTest::allerRetour() {
    // Every item's value shows that same item again, on every row.
    for (int ligne = 1; ligne <= 25; ++ligne) {
        const int n = static_cast<int>(ItemsDeLigne(ligne).size());
        for (int i = 0; i < n; ++i)
            QVERIFY2(ChercheIndexDepuisValeur(ChercheValeurDepuisIndex(i, ligne), ligne) == i,
                     qPrintable(QString("row %1 item %2").arg(ligne).arg(i)));
    }
    // Row 26 lies past the last row, so ItemsDeLigne throws std::out_of_range instead of returning
    // an empty list.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ItemsDeLigne(26));
}

void ListesParametresTest::bornesDuFichier() {
    // The parameters file takes on each row exactly the span of that row's list.
    for (int ligne = 1; ligne <= 25; ++ligne) {
        const int n = static_cast<int>(ItemsDeLigne(ligne).size());
        const auto bornes = vasterel::BornesDeLigneParametre(ligne);
        // For example, row 5 must span 0 to 2 and row 17 must span -4 to 4 in the parameters file.
        QCOMPARE(ChercheValeurDepuisIndex(0, ligne), bornes.min);
        QCOMPARE(ChercheValeurDepuisIndex(n - 1, ligne), bornes.max);
    }
}

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(ListesParametresTest)
#include "ListesParametresTest.moc"
