/*
 * Reads PBN text into boards and writes boards back as PBN. Lignes splits the stream into numbered
 * lines. LecteurPbn walks each line through comments, tags and bare words and gathers the tags of
 * one game in partie_. FinPartie turns each finished game into a PbnBoard or a refusal remark,
 * parsing the deal with ParseDeal and the table from DoubleDummyTricks or OptimumResultTable. An
 * open { comment, the game in progress and the previous game's values for "#" carry over between
 * lines.
 */
#include "hand/PbnCollection.h"

#include "hand/ExtraitLisible.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <sstream>

namespace vasterel {

namespace {

// The order of the DoubleDummyTricks digits: declarers N, S, E, W, each at NT, S, H, D, C.
constexpr int DeclarantsTable[4] = {1, 3, 2, 4};
// Digit k of a DoubleDummyTricks value is declarer DeclarantsTable[k / 5] at strain
// EnseignesTable[k % 5]: k = 7 gives seat 3 (S) at strain 2 (H).
constexpr int EnseignesTable[5] = {5, 1, 2, 3, 4};

// Tag and column names compare without regard to ASCII case, so [deal "..."] is a Deal tag.
bool MemeNom(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Blanks within a line; no line end reaches Ligne, since Lignes cuts lines at '\n' and '\r'.
bool Blanc(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (Blanc(s.front()) || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (Blanc(s.back()) || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Excerpt of about 40 shown characters in single quotes, for remarks.
std::string Cite(std::string_view texte) {
    std::string r = ExtraitLisible(texte, 40);
    r.insert(0, 1, '\'');
    r += '\'';
    return r;
}

// For example, Contrat(3, 5) is "S NT".
std::string Contrat(int declarant, int enseigne) {
    return std::string(1, SeatLetter(declarant)) + ' ' + StrainName(enseigne);
}

// Lines ending with LF, CR LF or CR, numbered from 1, the byte-order mark of the first one removed.
class Lignes {
  public:
    explicit Lignes(std::istream &in) : in_(in) {}
    // Returns false only at the end of input before any character of a new line, so a last line
    // without a line end is still returned and a final line end yields no empty line. A lone CR
    // ends a line; after CR LF the LF is consumed so it does not make an empty line.
    bool Suivante(std::string &ligne) {
        ligne.clear();
        int c = in_.get();
        if (c == std::char_traits<char>::eof()) {
            if (in_.bad())
                throw PbnError("line " + std::to_string(numero_ + 1) + ": the input could not be read");
            return false;
        }
        ++numero_;
        while (c != std::char_traits<char>::eof() && c != '\n') {
            if (c == '\r') {
                if (in_.peek() == '\n') in_.get();
                break;
            }
            // Checked before appending, so ligne never exceeds PbnMaxLine bytes; the throw refuses
            // the whole input rather than one board.
            if (ligne.size() >= PbnMaxLine)
                throw PbnError("line " + std::to_string(numero_) + " is longer than " +
                               std::to_string(PbnMaxLine >> 20) + " MB: the input is not PBN text");
            ligne += static_cast<char>(c);
            c = in_.get();
        }
        if (in_.bad()) throw PbnError("line " + std::to_string(numero_) + ": the input could not be read");
        if (numero_ == 1 && ligne.starts_with("\xEF\xBB\xBF")) ligne.erase(0, 3);
        return true;
    }
    int Numero() const { return numero_; }

  private:
    std::istream &in_;
    int numero_ = 0;
};

class LecteurPbn {
  public:
    // FinPartie after the last line closes the game that no blank line followed. An unclosed
    // comment is reported with board number 0, which PbnRemark takes as the rest of the file
    // unread.
    PbnCollection Lit(std::istream &in) {
        Lignes lignes(in);
        std::string ligne;
        while (lignes.Suivante(ligne))
            Ligne(ligne, lignes.Numero());
        FinPartie();
        if (dansCommentaire_)
            Remarque(collection_.refused, collection_.refusedCount, 0, ligneCommentaire_,
                     "the comment '{' opened on this line is not closed: the file after it was not read");
        return std::move(collection_);
    }

  private:
    // The game being read: the tags that matter to a board.
    struct Partie {
        // vide: no tag yet; separee: a blank line followed its tags, so the next tag starts
        // another game; aEvent: an Event tag was seen.
        bool vide = true, separee = false, aEvent = false;
        // An empty optional means the tag is absent; an engaged but empty string is a tag opened
        // by OuvreTag whose value was damaged or empty.
        std::optional<std::string> board, deal, ddt, ort;
        int ligneBoard = 0, ligneDeal = 0, ligneDdt = 0, ligneOrt = 0;
        // dansOrt: the lines now being read belong to the OptimumResultTable; ortTropLongue: more
        // than 100 such lines came.
        bool dansOrt = false, ortTropLongue = false;
        // Each kept table line with its line number, for TableOptimum and its messages.
        std::vector<std::pair<int, std::vector<std::string>>> lignesOrt;
        // Only the first damaged tag's reason and line are kept.
        std::string erreur;
        int ligneErreur = 0;
    };

    void Ligne(std::string_view l, int n) {
        // Only a % in the first column escapes; inside an open comment the line is comment text.
        if (!dansCommentaire_ && !l.empty() && l.front() == '%') return; // the escape of PBN
        if (!dansCommentaire_ && SansBlancs(l).empty()) {
            // A blank line ends the game's tags; the next tag starts another game.
            if (!partie_.vide) partie_.separee = true;
            partie_.dansOrt = false;
            return;
        }
        // The words of a line of a table, kept only under an OptimumResultTable and only as many as a line of
        // one holds: what is read of a file stays a small multiple of the board's tags.
        std::vector<std::string> jetons;
        // Words past the 16th are dropped, and each word is cut to 40 bytes.
        auto garde = [&](std::string_view jeton) {
            if (partie_.dansOrt && jetons.size() < 16) jetons.emplace_back(jeton.substr(0, 40));
        };
        size_t i = 0;
        while (i < l.size()) {
            if (dansCommentaire_) {
                // A comment may run over many lines; without its '}' the rest of this line is
                // comment, and dansCommentaire_ carries over to the next line.
                const size_t fin = l.find('}', i);
                if (fin == std::string_view::npos) break;
                dansCommentaire_ = false;
                i = fin + 1;
                continue;
            }
            const char c = l[i];
            if (Blanc(c)) {
                ++i;
            } else if (c == ';') {
                // ';' comments out the rest of the line.
                break;
            } else if (c == '{') {
                dansCommentaire_ = true;
                ligneCommentaire_ = n;
                ++i;
            } else if (c == '[') {
                // Tag returns npos for a damaged tag, which ends this loop and passes over the
                // rest of the line.
                i = Tag(l, i, n);
            } else if (c == '"') {
                // A quoted word without its closing quote runs to the end of the line; i then
                // passes l.size() and the loop ends.
                const size_t fin = std::min(l.find('"', i + 1), l.size());
                garde(l.substr(i + 1, fin - i - 1));
                i = fin + 1;
            } else {
                const size_t debut = i;
                // A bare word stops at a blank or at a character that starts a comment or a tag,
                // so "6;x" gives the word "6".
                while (i < l.size() && !Blanc(l[i]) && l[i] != ';' && l[i] != '{' && l[i] != '[')
                    ++i;
                garde(l.substr(debut, i - debut));
            }
        }
        // Lines with no kept words add nothing; outside an OptimumResultTable that is every line.
        if (jetons.empty()) return;
        // After 100 lines the table is marked too long instead of growing, and FinPartie then
        // drops it.
        if (partie_.lignesOrt.size() < 100)
            partie_.lignesOrt.emplace_back(n, std::move(jetons));
        else
            partie_.ortTropLongue = true;
    }

    // [Name "value"]: returns where the line goes on after it.
    size_t Tag(std::string_view l, size_t i, int n) {
        size_t p = i + 1;
        auto blancs = [&] {
            while (p < l.size() && Blanc(l[p]))
                ++p;
        };
        blancs();
        const size_t debutNom = p;
        // A name is letters, digits and '_'; blanks are allowed after '[' and around the value.
        while (p < l.size() && (std::isalnum(static_cast<unsigned char>(l[p])) || l[p] == '_'))
            ++p;
        const std::string_view nom = l.substr(debutNom, p - debutNom);
        if (nom.empty()) return Abime(nom, n, "a tag has no name, as in [Deal \"N:...\"]");
        blancs();
        if (p >= l.size() || l[p] != '"')
            return Abime(nom, n, "the tag " + Cite(nom) + " has no value in double quotes");
        std::string valeur;
        for (++p; p < l.size() && l[p] != '"'; ++p) {
            // Only a backslash before a double quote or another backslash escapes it; any other
            // backslash is kept as it is.
            if (l[p] == '\\' && p + 1 < l.size() && (l[p + 1] == '"' || l[p + 1] == '\\')) ++p;
            valeur += l[p];
        }
        if (p >= l.size()) return Abime(nom, n, "the value of the tag " + Cite(nom) + " has no closing '\"'");
        ++p;
        blancs();
        if (p >= l.size() || l[p] != ']')
            return Abime(nom, n, "the tag " + Cite(nom) + " has no closing ']'");
        // OuvreTag runs before Valeur, so a Board or Deal tag that repeats the current game's
        // closes that game before its value is stored.
        OuvreTag(nom, n);
        Valeur(nom, std::move(valeur), n);
        return p + 1;
    }

    // A damaged tag refuses its board: what it held is not known. The rest of its line is passed over.
    size_t Abime(std::string_view nom, int n, const std::string &raison) {
        // The tag still opens, and may end the previous game, so a damaged Board or Deal is
        // charged to its own game.
        OuvreTag(nom, n);
        if (partie_.erreur.empty()) {
            partie_.erreur = raison;
            partie_.ligneErreur = n;
        }
        // npos is past any line length, so Ligne's loop stops.
        return std::string_view::npos;
    }

    // A tag after a blank line, or a second Event, Board or Deal, starts another game.
    void OuvreTag(std::string_view nom, int n) {
        const bool event = MemeNom(nom, "Event"), board = MemeNom(nom, "Board"), deal = MemeNom(nom, "Deal");
        // Any other tag, an unnamed one included, continues the game unless a blank line came
        // before it.
        if (!partie_.vide && (partie_.separee || (event && partie_.aEvent) || (board && partie_.board) ||
                              (deal && partie_.deal)))
            FinPartie();
        partie_.vide = false;
        // Any tag ends the lines of an OptimumResultTable.
        partie_.dansOrt = false;
        partie_.aEvent = partie_.aEvent || event;
        // Known before the value is read, so that a damaged Board or Deal still ends its game.
        if (board && !partie_.board) {
            partie_.board.emplace();
            partie_.ligneBoard = n;
        }
        if (deal && !partie_.deal) {
            partie_.deal.emplace();
            partie_.ligneDeal = n;
        }
    }

    void Valeur(std::string_view nom, std::string valeur, int n) {
        // A value "#" repeats the previous game's.
        auto prend = [&](std::optional<std::string> &tag, const std::optional<std::string> &precedent) {
            // Repeats only when the previous game had that tag; otherwise "#" itself is stored.
            // OptimumResultTable is not repeated this way.
            tag = valeur == "#" && precedent ? *precedent : std::move(valeur);
        };
        if (MemeNom(nom, "Board")) {
            prend(partie_.board, precedente_.board);
        } else if (MemeNom(nom, "Deal")) {
            prend(partie_.deal, precedente_.deal);
            partie_.ligneDeal = n;
        } else if (MemeNom(nom, "DoubleDummyTricks")) {
            prend(partie_.ddt, precedente_.ddt);
            partie_.ligneDdt = n;
        } else if (MemeNom(nom, "OptimumResultTable")) {
            // A new table header drops any lines kept for an earlier one in the same game.
            partie_.ort = std::move(valeur);
            partie_.ligneOrt = n;
            partie_.dansOrt = true;
            partie_.ortTropLongue = false;
            partie_.lignesOrt.clear();
        }
    }

    void FinPartie() {
        // partie_ is reset first, so the next tag starts from an empty game whatever happens
        // below.
        Partie partie = std::move(partie_);
        partie_ = Partie{};
        if (partie.vide) return;
        // Remembered even for a game without Board or Deal, and replaced by nullopt when this game
        // lacks the tag.
        precedente_.board = partie.board;
        precedente_.deal = partie.deal;
        precedente_.ddt = partie.ddt;
        // A game without Deal or Board is the file's heading or results alone, not a board.
        if (!partie.deal && !partie.board) return;
        // rang_ counts every game with a Board or Deal, refused ones included, so board places
        // follow the file.
        ++rang_;
        PbnBoard board;
        board.number = NumeroBoard(partie.board.value_or(""));
        // Remarks point at the Deal tag, or at the Board tag when there is no Deal.
        board.line = partie.deal ? partie.ligneDeal : partie.ligneBoard;
        auto refuse = [&](int ligne, const std::string &raison) {
            Remarque(collection_.refused, collection_.refusedCount, board.number, ligne, raison);
        };
        // A damaged tag refuses the board before its deal is looked at, since its value is not
        // known.
        if (!partie.erreur.empty()) return refuse(partie.ligneErreur, partie.erreur);
        if (!partie.deal) return refuse(board.line, "the board has no Deal tag");
        std::string raison;
        if (!LitDonne(*partie.deal, board.deal, raison)) return refuse(board.line, raison);

        std::optional<TTableLevees> ddt, ort;
        auto ecarte = [&](int ligne, const std::string &pourquoi) {
            Remarque(collection_.tablesDropped, collection_.tablesDroppedCount, board.number, ligne,
                     pourquoi);
        };
        // Both tables are read on their own. A table that fails is dropped with a remark, and the
        // other one, if any, stays the board's.
        if (partie.ddt) {
            ddt = ParseDoubleDummyTricks(*partie.ddt);
            if (!ddt)
                ecarte(partie.ligneDdt, "DoubleDummyTricks " + Cite(*partie.ddt) +
                                            " is not 20 digits 0 to d (the tricks of declarers N, S, E, W, "
                                            "each at NT, S, H, D, C)");
        }
        if (partie.ort) {
            if (partie.ortTropLongue)
                raison = "OptimumResultTable has more than 100 lines, a table of results has 20";
            else
                ort = TableOptimum(*partie.ort, partie.lignesOrt, raison);
            if (!ort) ecarte(partie.ligneOrt, raison);
        }
        // When both tables read but differ, the board is kept with no table; one remark at the
        // DoubleDummyTricks line names the first differing contract.
        if (ddt && ort && *ddt != *ort) {
            ecarte(partie.ligneDdt, "DoubleDummyTricks and OptimumResultTable disagree (" +
                                        Desaccord(*ddt, *ort) + "); neither is kept");
        } else {
            // DoubleDummyTricks is taken first; when both tables read, they are equal here.
            board.tricks = ddt ? ddt : ort;
        }
        collection_.boards.push_back(board);
    }

    int NumeroBoard(std::string_view valeur) const {
        valeur = SansBlancs(valeur);
        // At most 9 digits, so stoi cannot overflow an int. Zero, a sign or any other text gives
        // the board's place instead: " 12 " gives 12, while "12a" or "0" gives rang_.
        if (valeur.empty() || valeur.size() > 9 ||
            !std::all_of(valeur.begin(), valeur.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return rang_;
        const int n = std::stoi(std::string(valeur));
        return n > 0 ? n : rang_;
    }

    static bool LitDonne(std::string_view texte, TCarreWord &donne, std::string &raison) {
        texte = SansBlancs(texte);
        if (texte.empty()) {
            raison = "the Deal tag is empty";
            return false;
        }
        // An unknown hand is written "-": the deal cannot be solved.
        if (texte.size() >= 2 && texte[1] == ':' && SeatFromLetter(texte[0])) {
            // Checked before ParseDeal, which would read "-" as a hand of one suit and give a less
            // helpful reason. The seat is found by the same clockwise turn ParseDeal uses.
            std::istringstream mains{std::string(texte.substr(2))};
            std::string main;
            for (int k = 0; k < 4 && mains >> main; ++k)
                if (main == "-") {
                    raison = std::string("the hand of ") +
                             SeatLetter((SeatFromLetter(texte[0]) - 1 + k) % 4 + 1) +
                             " is not given ('-'); only deals of four known hands are kept";
                    return false;
                }
        }
        try {
            donne = ParseDeal(texte);
        } catch (const PbnError &e) {
            raison = e.what();
            return false;
        }
        // ParseDeal made every hand the same size, so counting seat 1 is enough.
        int cartes = 0;
        for (int s = 1; s <= NbCouleurs; ++s)
            cartes += NumberOnes[donne[1][s]];
        if (cartes != 13) {
            raison =
                "hands of " + std::to_string(cartes) + " cards: only full deals of 13 cards a hand are kept";
            return false;
        }
        return true;
    }

    // The table of an OptimumResultTable: its columns Declarer, Denomination and Result, in any order among
    // others, one line per declarer and strain.
    static std::optional<TTableLevees>
    TableOptimum(std::string_view entete, const std::vector<std::pair<int, std::vector<std::string>>> &lignes,
                 std::string &raison) {
        size_t colonnes = 0, declarant = SIZE_MAX, enseigne = SIZE_MAX, resultat = SIZE_MAX;
        // debut <= size also takes the empty column after a trailing ';'.
        // "Declarer;Denomination\2R;Result\2R" gives columns 0, 1 and 2, since the part from a
        // backslash on is dropped before comparing.
        for (size_t debut = 0; debut <= entete.size(); ++colonnes) {
            const size_t fin = std::min(entete.find(';', debut), entete.size());
            std::string_view colonne = entete.substr(debut, fin - debut);
            colonne = SansBlancs(colonne.substr(0, std::min(colonne.find('\\'), colonne.size())));
            if (MemeNom(colonne, "Declarer")) declarant = colonnes;
            if (MemeNom(colonne, "Denomination")) enseigne = colonnes;
            if (MemeNom(colonne, "Result")) resultat = colonnes;
            debut = fin + 1;
        }
        if (declarant == SIZE_MAX || enseigne == SIZE_MAX || resultat == SIZE_MAX) {
            raison =
                "OptimumResultTable " + Cite(entete) + " has no Declarer, Denomination and Result columns";
            return std::nullopt;
        }
        TTableLevees table{};
        std::array<std::array<bool, 6>, 5> lu{};
        int nombre = 0;
        for (const auto &entree : lignes) {
            const int ligne = entree.first;
            const std::vector<std::string> &cases = entree.second;
            // A missing column reads as empty, which fails the checks below.
            const auto colonne = [&](size_t k) { return k < cases.size() ? std::string_view(cases[k]) : ""; };
            const std::string_view d = colonne(declarant), e = colonne(enseigne), r = colonne(resultat);
            const int siege = d.size() == 1 ? SeatFromLetter(d[0]) : 0;
            // Only lettered strains are accepted: a column starting with a digit gives 0, though
            // StrainFromText reads 1 to 5 as strains.
            const int strain =
                e.empty() || std::isdigit(static_cast<unsigned char>(e[0])) ? 0 : StrainFromText(e);
            int levees = -1;
            // One or two digits keep stoi in range; only 0 to 13 pass below.
            if (!r.empty() && r.size() <= 2 &&
                std::all_of(r.begin(), r.end(), [](char c) { return c >= '0' && c <= '9'; }))
                levees = std::stoi(std::string(r));
            // Any unreadable line rejects the whole table.
            if (siege == 0 || strain == 0 || levees < 0 || levees > 13) {
                std::string texte;
                for (const auto &c : cases)
                    texte += (texte.empty() ? "" : " ") + c;
                raison = "OptimumResultTable, line " + std::to_string(ligne) + ": " + Cite(texte) +
                         " is not a declarer, a strain and a number of tricks 0 to 13";
                return std::nullopt;
            }
            auto &vu = lu[siege][strain];
            auto &t = table[siege][strain];
            // A repeated line with the same tricks is allowed; only a different result is refused.
            if (vu && t != levees) {
                raison = "OptimumResultTable, line " + std::to_string(ligne) + ": a second result for " +
                         Contrat(siege, strain);
                return std::nullopt;
            }
            nombre += !vu;
            vu = true;
            t = static_cast<uint8_t>(levees);
        }
        // nombre counts distinct declarer and strain pairs: 4 declarers times 5 strains make 20.
        if (nombre != 20) {
            raison = "OptimumResultTable gives " + std::to_string(nombre) +
                     " of the 20 results (declarers N, E, S, W, each at S, H, D, C and NT)";
            return std::nullopt;
        }
        return table;
    }

    static std::string Desaccord(const TTableLevees &a, const TTableLevees &b) {
        // Walks in DoubleDummyTricks digit order and reports the first difference; the result is
        // empty only when the tables are equal.
        for (int d : DeclarantsTable)
            for (int e : EnseignesTable)
                if (a[d][e] != b[d][e])
                    return Contrat(d, e) + ": " + std::to_string(a[d][e]) + " against " +
                           std::to_string(b[d][e]);
        return {};
    }

    static void Remarque(std::vector<PbnRemark> &liste, long &compte, int numero, int ligne,
                         const std::string &raison) {
        // Every remark is counted; only the first MaxRemarks are listed.
        ++compte;
        if (liste.size() < PbnCollection::MaxRemarks) liste.push_back({numero, ligne, raison});
    }

    PbnCollection collection_;
    Partie partie_;
    // Board, Deal and DoubleDummyTricks of the last non-empty game, used by "#" values.
    struct {
        std::optional<std::string> board, deal, ddt;
    } precedente_;
    // Place of the current board among the games with a Board or Deal, from 1.
    int rang_ = 0;
    // Kept across lines, since a { comment may span them.
    bool dansCommentaire_ = false;
    int ligneCommentaire_ = 0;
};

} // namespace

PbnCollection ReadPbnCollection(std::istream &in) {
    return LecteurPbn().Lit(in);
}

PbnCollection ReadPbnCollection(std::string_view text) {
    // The text is copied into the stream and read as from a file.
    std::istringstream in{std::string(text)};
    return ReadPbnCollection(in);
}

std::optional<TTableLevees> ParseDoubleDummyTricks(std::string_view text) {
    text = SansBlancs(text);
    // Blanks around the value are ignored; anything but exactly 20 characters fails.
    if (text.size() != 20) return std::nullopt;
    TTableLevees table{};
    size_t k = 0;
    for (int d : DeclarantsTable)
        for (int e : EnseignesTable) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k++])));
            // A case-insensitive hexadecimal digit limited to 0 to 13: 'e', 'f' or any other
            // character fails the whole value.
            const int levees = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'd' ? c - 'a' + 10 : -1;
            if (levees < 0) return std::nullopt;
            table[d][e] = static_cast<uint8_t>(levees);
        }
    return table;
}

std::string FormatDoubleDummyTricks(const TTableLevees &tricks) {
    std::string texte;
    // Values above 13 are written as 'd', so every written digit reads back.
    for (int d : DeclarantsTable)
        for (int e : EnseignesTable)
            texte += "0123456789abcd"[std::min<int>(tricks[d][e], 13)];
    return texte;
}

void WritePbnCollection(std::ostream &out, const std::vector<PbnBoard> &boards, std::string_view event) {
    // A tag value holds no line end, and its quotes and backslashes are escaped.
    std::string evenement;
    for (const char c : event) {
        // For example, the event a"b gives a\"b; tabs and other control bytes become spaces, so
        // the tag stays on one line.
        if (c == '"' || c == '\\') evenement += '\\';
        evenement += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    }
    // The reader skips a line starting with %.
    out << "% PBN 2.1\n";
    for (const PbnBoard &b : boards) {
        // The Event tag is repeated for each board; with the blank line after each board, the
        // reader starts a new game for each one.
        if (!evenement.empty()) out << "[Event \"" << evenement << "\"]\n";
        // b.number is written as given; the reader keeps it only when it is a positive whole
        // number.
        out << "[Board \"" << b.number << "\"]\n[Deal \"" << FormatDeal(b.deal) << "\"]\n";
        if (b.tricks) out << "[DoubleDummyTricks \"" << FormatDoubleDummyTricks(*b.tricks) << "\"]\n";
        out << '\n';
    }
}

} // namespace vasterel
