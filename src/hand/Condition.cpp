/*
 * Compiles a deal condition, a small expression language over the four hands such as hcp(north) >=
 * 15 && shape(south, any 4333), into a flat stack program, and runs that program on a deal.
 * CompilateurCondition reads the text one token ahead with Avance and descends through Ternaire,
 * Logique, Binaire, Unaire and Primaire. Each rule emits its operands' instructions before its
 * own, so the program is postfix; &&, || and ?: become forward jumps that Cible patches once their
 * target is known. While emitting, the compiler tracks the stack depth, so Value can run on a
 * fixed array of PileMax entries. Errors throw ConditionError with a code, a line and a column.
 */
#include "hand/Condition.h"

#include "hand/ExtraitLisible.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace vasterel {

// The instructions Value runs on a stack of int64 values. The first six push a value read from the
// program or the deal; Oppose, Non and Booleen replace the top; the binary operators pop two
// values and push one; the four jumps move to the instruction at `index`.
enum class Condition::Op : uint8_t {
    Constante,
    Longueur,  // siege, couleur
    Poids,     // siege, couleur (0: the hand), index: the weight table
    Perdantes, // siege, couleur (0: the hand)
    Carte,     // siege, couleur, rang
    Forme,     // siege, index: the shape
    Oppose,
    Non,
    Booleen,
    Plus,
    Moins,
    Fois,
    Divise,
    Reste,
    Egal,
    Different,
    Inferieur,
    InferieurOuEgal,
    Superieur,
    SuperieurOuEgal,
    EtSinon, // 0 on top: jump to index keeping it; otherwise pop
    OuSinon, // not 0 on top: make it 1, jump to index; otherwise pop
    // SautSiNul pops the top and jumps when it was 0; Saut always jumps.
    SautSiNul,
    Saut,
};

namespace {

using Op = Condition::Op;

// Counted in bytes of the text, and checked before any reading.
constexpr size_t LongueurMax = 100'000;
// Unaire counts this depth: parentheses and prefix operators each go one level deeper.
constexpr int ProfondeurMax = 100;
// The stack of an evaluation lives in the evaluating function's frame; the compiler refuses a condition
// that would need a deeper one (only a pathological nesting does).
constexpr int PileMax = 256;
// The largest number literal. The lexer saturates one above it, so no run of digits can overflow
// an int64.
constexpr int64_t NombreMax = std::numeric_limits<int32_t>::max();
// Lengths 0 to 13 of a suit, so a shape is a four-digit number in base 14.
constexpr int NbLongueurs = 14;
// 14^4 = 38416 possible shapes.
constexpr int NbFormes = NbLongueurs * NbLongueurs * NbLongueurs * NbLongueurs;
// 601 words of 64 bits, one bit per shape.
constexpr size_t MotsParForme = (NbFormes + 63) / 64;

// Weight tables of the honour functions: the weights of the ten, J, Q, K and A, spread over every holding
// of those five cards (suit mask >> 8), so that a suit costs one read.
enum Poids : uint8_t { Hcp, Controles, Dix, Valets, Dames, Rois, As, Top2, Top3, Top4, Top5, C13, NbPoids };
using TablePoids = std::array<uint8_t, 32>;
// Entry i of a table is the sum of the weights of the cards whose bit is set in i, from bit 0 (the
// ten) to bit 4 (the ace). With the hcp weights {0,1,2,3,4}, a holding of A and K is i = 16 + 8 =
// 24, and t[24] = 4 + 3 = 7.
constexpr TablePoids TableDePoids(std::array<uint8_t, 5> dixValetDameRoiAs) {
    TablePoids t{};
    for (unsigned i = 0; i < 32; ++i)
        for (unsigned b = 0; b < 5; ++b)
            if (i & (1u << b)) t[i] = static_cast<uint8_t>(t[i] + dixValetDameRoiAs[b]);
    return t;
}
// The tables follow the order of the Poids enum, which Mots stores as `valeur` and Value uses as
// the table index. C13 counts A 6, K 4, Q 2 and J 1, so AKQJ of a suit makes 13.
constexpr std::array<TablePoids, NbPoids> TablesPoids = {
    TableDePoids({0, 1, 2, 3, 4}), TableDePoids({0, 0, 0, 1, 2}), TableDePoids({1, 0, 0, 0, 0}),
    TableDePoids({0, 1, 0, 0, 0}), TableDePoids({0, 0, 1, 0, 0}), TableDePoids({0, 0, 0, 1, 0}),
    TableDePoids({0, 0, 0, 0, 1}), TableDePoids({0, 0, 0, 1, 1}), TableDePoids({0, 0, 1, 1, 1}),
    TableDePoids({0, 1, 1, 1, 1}), TableDePoids({1, 1, 1, 1, 1}), TableDePoids({0, 1, 2, 4, 6}),
};

// The ten to the ace sit at bits 8 to 12 of a suit mask. These are the same bits that ranks T to A
// take in Carte, rank indexes 8 to 12.
inline int PoidsCouleur(const TablePoids &t, uint16_t masque) {
    return t[(masque >> 8) & 31];
}

// Losing-trick count of a suit: of its first min(length, 3) cards, those that are not its A, K or Q.
inline int PerdantesCouleur(uint16_t masque) {
    // Hauts[n] holds the top n honours: 0x1000 the ace, 0x1800 A and K, 0x1C00 A, K and Q. Kxx
    // gives n = 3 with one of those held, so 2 losers. Qx gives n = 2 with neither A nor K, so 2
    // losers. A void gives 0.
    static constexpr uint16_t Hauts[4] = {0, 0x1000, 0x1800, 0x1C00};
    const int n = std::min<int>(NumberOnes[masque & CouleurPleine], 3);
    return n - NumberOnes[masque & Hauts[n]];
}

// Wrapping arithmetic: the result of an overflow is defined, and the same on every platform.
inline int64_t Enveloppe(uint64_t v) {
    // Callers compute in uint64_t, where overflow wraps modulo 2^64, and convert back to signed
    // only here.
    return static_cast<int64_t>(v);
}

// The words of the language, compared without regard to case.
enum class Genre : uint8_t { Siege, Couleur, Poids, Perdantes, Forme, Carte, NonDisponible };
// `valeur` numbers seats from north to west and suits from spades to clubs as 1 to 4, the indexes
// Value uses on a deal and on a hand.
struct Mot {
    std::string_view nom;
    Genre genre;
    uint8_t valeur; // the seat, the suit, the weight table
};
// One function may have several spellings (plural, singular, ptN) that share a genre and a value.
// The NonDisponible words are listed so that Fonction can refuse them with a reason instead of
// calling them unknown.
constexpr Mot Mots[] = {
    {"north", Genre::Siege, 1},
    {"east", Genre::Siege, 2},
    {"south", Genre::Siege, 3},
    {"west", Genre::Siege, 4},
    {"spades", Genre::Couleur, 1},
    {"spade", Genre::Couleur, 1},
    {"hearts", Genre::Couleur, 2},
    {"heart", Genre::Couleur, 2},
    {"diamonds", Genre::Couleur, 3},
    {"diamond", Genre::Couleur, 3},
    {"clubs", Genre::Couleur, 4},
    {"club", Genre::Couleur, 4},
    {"hcp", Genre::Poids, Hcp},
    {"hcps", Genre::Poids, Hcp},
    {"controls", Genre::Poids, Controles},
    {"control", Genre::Poids, Controles},
    {"tens", Genre::Poids, Dix},
    {"pt0", Genre::Poids, Dix},
    {"jacks", Genre::Poids, Valets},
    {"jack", Genre::Poids, Valets},
    {"pt1", Genre::Poids, Valets},
    {"queens", Genre::Poids, Dames},
    {"queen", Genre::Poids, Dames},
    {"pt2", Genre::Poids, Dames},
    {"kings", Genre::Poids, Rois},
    {"king", Genre::Poids, Rois},
    {"pt3", Genre::Poids, Rois},
    {"aces", Genre::Poids, As},
    {"ace", Genre::Poids, As},
    {"pt4", Genre::Poids, As},
    {"top2", Genre::Poids, Top2},
    {"pt5", Genre::Poids, Top2},
    {"top3", Genre::Poids, Top3},
    {"pt6", Genre::Poids, Top3},
    {"top4", Genre::Poids, Top4},
    {"pt7", Genre::Poids, Top4},
    {"top5", Genre::Poids, Top5},
    {"pt8", Genre::Poids, Top5},
    {"c13", Genre::Poids, C13},
    {"pt9", Genre::Poids, C13},
    {"loser", Genre::Perdantes, 0},
    {"losers", Genre::Perdantes, 0},
    {"shape", Genre::Forme, 0},
    {"hascard", Genre::Carte, 0},
    {"tricks", Genre::NonDisponible, 0},
    {"trick", Genre::NonDisponible, 0},
    {"score", Genre::NonDisponible, 0},
    {"imps", Genre::NonDisponible, 0},
    {"imp", Genre::NonDisponible, 0},
    {"rnd", Genre::NonDisponible, 0},
};

// Lowers each character of the text and compares it with the table's entries, which are all
// lowercase, so HCP and Hcp both find hcp. Any other name gives null.
const Mot *ChercheMot(std::string_view nom) {
    for (const Mot &m : Mots)
        if (m.nom.size() == nom.size() &&
            std::equal(nom.begin(), nom.end(), m.nom.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return &m;
    return nullptr;
}

// The words and, or and not come out as Et, Ou and Non, the same tokens as &&, || and !.
enum class Jeton : uint8_t {
    Fin,
    Nombre,
    Nom,
    ParentheseOuvrante,
    ParentheseFermante,
    Virgule,
    Question,
    DeuxPoints,
    Plus,
    Moins,
    Fois,
    Divise,
    Reste,
    Egal,
    Different,
    Inferieur,
    InferieurOuEgal,
    Superieur,
    SuperieurOuEgal,
    Et,
    Ou,
    Non,
};

// The binary operators other than && and ||, by level of precedence from the loosest: the operands of a
// level are expressions of the next.
constexpr struct {
    Jeton jeton;
    Op op;
    int niveau;
} Binaires[] = {
    {Jeton::Egal, Op::Egal, 0},           {Jeton::Different, Op::Different, 0},
    {Jeton::Inferieur, Op::Inferieur, 1}, {Jeton::InferieurOuEgal, Op::InferieurOuEgal, 1},
    {Jeton::Superieur, Op::Superieur, 1}, {Jeton::SuperieurOuEgal, Op::SuperieurOuEgal, 1},
    {Jeton::Plus, Op::Plus, 2},           {Jeton::Moins, Op::Moins, 2},
    {Jeton::Fois, Op::Fois, 3},           {Jeton::Divise, Op::Divise, 3},
    {Jeton::Reste, Op::Reste, 3},
};
// Binaire hands this level, which has no entry in the table, to Unaire. Since == and != are the
// loosest level, a < b == c < d compares the results of two comparisons.
constexpr int NiveauxBinaires = 4;

// A token: its kind, its byte range [debut, fin) in the text, and its value when it is a Nombre.
struct Lexeme {
    Jeton type = Jeton::Fin;
    size_t debut = 0, fin = 0;
    int64_t nombre = 0;
};

// Outside text in a message, already made readable, between quotes.
std::string Entre(std::string lisible) {
    lisible.insert(0, 1, '\'');
    lisible += '\'';
    return lisible;
}

// Names begin with a letter or '_' and go on with letters, digits or '_'. So 2D and 5xxx never
// read as one name, which is why Carte and Formes read the raw text.
bool DebutNom(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool SuiteNom(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// The 1-based line and column let a caller point at the place; the message carries the same place
// in words.
ConditionError::ConditionError(CodeCondition code_, int ligne_, int colonne_, const std::string &message)
    : std::invalid_argument(message), code(code_), ligne(ligne_), colonne(colonne_) {}

// Compiles in one pass. `lu_` always holds the token read ahead, and each grammar rule appends its
// instructions to resultat_. Jumps are emitted with an empty target and patched by Cible. One
// compiler serves one text, and nothing in it is reset.
class CompilateurCondition {
  public:
    explicit CompilateurCondition(std::string_view texte) : texte_(texte) {}

    // The size check comes before any reading, and the first Avance primes lu_. Any token left
    // after Ternaire is refused, so "1 2" fails with FinAttendue at the 2.
    Condition Compile() {
        if (texte_.size() > LongueurMax)
            Erreur(CodeCondition::TropLong, LongueurMax,
                   "the condition is longer than " + std::to_string(LongueurMax) + " characters");
        // texte_ is only a view of the caller's text, so the Condition keeps its own copy.
        resultat_.texte_ = std::string(texte_);
        Avance();
        if (lu_.type == Jeton::Fin) Erreur(CodeCondition::ConditionVide, lu_.debut, "the condition is empty");
        Ternaire();
        if (lu_.type != Jeton::Fin)
            Erreur(CodeCondition::FinAttendue, lu_.debut,
                   "expected an operator or the end of the condition, found " + Trouve());
        return std::move(resultat_);
    }

  private:
    // Errors.
    [[noreturn]] void Erreur(CodeCondition code, size_t position, const std::string &quoi) const {
        const auto [ligne, colonne] = Situe(position);
        throw ConditionError(code, ligne, colonne, Lieu(position) + ": " + quoi);
    }
    // The line and the column of a byte of the text, counting characters from 1.
    std::pair<int, int> Situe(size_t position) const {
        // A position past the end, such as a Fin token's, is clamped to the end of the text.
        position = std::min(position, texte_.size());
        int ligne = 1, colonne = 1;
        // Each byte that is not a UTF-8 continuation byte counts as one column. In "é>" the '>' is
        // at column 2, since 0xC3 counts and 0xA9 does not.
        for (size_t i = 0; i < position; ++i) {
            const auto c = static_cast<unsigned char>(texte_[i]);
            if (c == '\n') {
                ++ligne;
                colonne = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++colonne; // a character, not a continuation byte of one
            }
        }
        return {ligne, colonne};
    }
    // "column 3", or "line 2, column 3" in a text of several lines.
    std::string Lieu(size_t position) const {
        const auto [ligne, colonne] = Situe(position);
        return (texte_.find('\n') != std::string_view::npos ? "line " + std::to_string(ligne) + ", "
                                                            : std::string()) +
               "column " + std::to_string(colonne);
    }
    std::string Texte(const Lexeme &l) const { return std::string(texte_.substr(l.debut, l.fin - l.debut)); }
    // Describes the token in lu_ for a message, quoted and passed through ExtraitLisible with a
    // limit of 30.
    std::string Trouve() const {
        return lu_.type == Jeton::Fin
                   ? "the end of the condition"
                   : Entre(ExtraitLisible(texte_.substr(lu_.debut, lu_.fin - lu_.debut), 30));
    }

    // Reading.
    void SauteBlancs() {
        while (pos_ < texte_.size()) {
            const char c = texte_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '#' || texte_.substr(pos_, 2) == "//") {
                while (pos_ < texte_.size() && texte_[pos_] != '\n')
                    ++pos_;
            } else if (texte_.substr(pos_, 2) == "/*") {
                const size_t fin = texte_.find("*/", pos_ + 2);
                if (fin == std::string_view::npos)
                    Erreur(CodeCondition::CommentaireNonFerme, pos_,
                           "the comment '/*' is not closed by '*/'");
                pos_ = fin + 2;
            } else {
                return;
            }
        }
    }

    void Avance() {
        SauteBlancs();
        // The token starts as Fin with an empty range at the current position, which is what the
        // end of the text yields.
        lu_ = Lexeme{Jeton::Fin, pos_, pos_, 0};
        if (pos_ >= texte_.size()) return;
        const char c = texte_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            int64_t v = 0;
            while (pos_ < texte_.size() && std::isdigit(static_cast<unsigned char>(texte_[pos_]))) {
                // Clamping at NombreMax + 1 keeps v below about 2^35 however many digits follow.
                // The check after the loop therefore catches any number too large without
                // overflow.
                v = std::min(v * 10 + (texte_[pos_] - '0'), NombreMax + 1);
                ++pos_;
            }
            lu_.type = Jeton::Nombre;
            lu_.nombre = v;
            lu_.fin = pos_;
            // The error is raised only once the whole number is read, so the message quotes all of
            // it.
            if (v > NombreMax)
                Erreur(CodeCondition::NombreTropGrand, lu_.debut,
                       "the number " + ExtraitLisible(Texte(lu_), 30) + " is too large (at most " +
                           std::to_string(NombreMax) + ")");
            return;
        }
        if (DebutNom(c)) {
            while (pos_ < texte_.size() && SuiteNom(texte_[pos_]))
                ++pos_;
            lu_.fin = pos_;
            std::string minuscules = Texte(lu_);
            for (char &x : minuscules)
                x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
            // Keywords match in any case: AND, Or and NOT are operators too.
            lu_.type = minuscules == "and"   ? Jeton::Et
                       : minuscules == "or"  ? Jeton::Ou
                       : minuscules == "not" ? Jeton::Non
                                             : Jeton::Nom;
            return;
        }
        // Two-character signs before the one-character signs they begin with.
        // clang-format off
        static constexpr struct {
            std::string_view texte;
            Jeton jeton;
        } Signes[] = {
            {"<=", Jeton::InferieurOuEgal}, {">=", Jeton::SuperieurOuEgal}, {"==", Jeton::Egal},
            {"!=", Jeton::Different}, {"&&", Jeton::Et}, {"||", Jeton::Ou},
            {"(", Jeton::ParentheseOuvrante}, {")", Jeton::ParentheseFermante}, {",", Jeton::Virgule},
            {"?", Jeton::Question}, {":", Jeton::DeuxPoints}, {"+", Jeton::Plus}, {"-", Jeton::Moins},
            {"*", Jeton::Fois}, {"/", Jeton::Divise}, {"%", Jeton::Reste}, {"<", Jeton::Inferieur},
            {">", Jeton::Superieur}, {"!", Jeton::Non},
        };
        // clang-format on
        for (const auto &signe : Signes)
            if (texte_.substr(pos_, signe.texte.size()) == signe.texte) {
                lu_.type = signe.jeton;
                pos_ += signe.texte.size();
                lu_.fin = pos_;
                return;
            }
        // A lone =, & or | gets a hint toward the operator the language has.
        const std::string conseil = c == '='   ? "; compare with '=='"
                                    : c == '&' ? "; use '&&'"
                                    : c == '|' ? "; use '||'"
                                               : "";
        Erreur(CodeCondition::CaractereInconnu, pos_,
               Entre(CaractereLisible(texte_.substr(pos_))) + " is not part of a condition" + conseil);
    }

    void Attend(Jeton type, CodeCondition code, const std::string &quoi) {
        if (lu_.type != type) Erreur(code, lu_.debut, "expected " + quoi + ", found " + Trouve());
        Avance();
    }

    // The program.
    size_t Emet(Op op, int effetPile, Condition::Instruction i = {}) {
        i.op = op;
        pile_ += effetPile;
        pileMax_ = std::max(pileMax_, pile_);
        if (pileMax_ > PileMax)
            Erreur(CodeCondition::TropImbrique, lu_.debut, "the condition is nested too deeply");
        resultat_.programme_.push_back(i);
        return resultat_.programme_.size() - 1;
    }
    // Aims the jump at the next instruction to be emitted. Value reaches it by setting p to index
    // - 1 before the loop's ++p.
    void Cible(size_t saut) {
        resultat_.programme_[saut].index = static_cast<int32_t>(resultat_.programme_.size());
    }

    // The grammar, from the loosest binding to the tightest.
    void Ternaire() {
        Logique(true);
        if (lu_.type != Jeton::Question) return;
        const size_t question = lu_.debut;
        Avance();
        const size_t sinon = Emet(Op::SautSiNul, -1);
        Ternaire();
        const size_t fin = Emet(Op::Saut, 0);
        Cible(sinon);
        --pile_; // the other branch starts from the same depth
        if (lu_.type != Jeton::DeuxPoints)
            Erreur(CodeCondition::DeuxPointsAttendus, lu_.debut,
                   "expected ':' for the '?' of " + Lieu(question) + ", found " + Trouve());
        Avance();
        Ternaire();
        Cible(fin);
    }
    // a || b, then a && b: the right operand is evaluated only when the left one does not decide.
    void Logique(bool ou) {
        ou ? Logique(false) : Binaire(0);
        while (lu_.type == (ou ? Jeton::Ou : Jeton::Et)) {
            Avance();
            // The -1 stands for the pop on the fall-through path. On the jump path, the left value
            // stays in the slot the right operand would fill, so both paths end at the same depth.
            const size_t saut = Emet(ou ? Op::OuSinon : Op::EtSinon, -1);
            ou ? Logique(false) : Binaire(0);
            Emet(Op::Booleen, 0);
            Cible(saut);
        }
    }
    // Each level compiles its left operand at the next level up and then loops, so equal operators
    // group to the left. 10 - 3 - 2 emits 10 3 Moins 2 Moins and gives 5.
    void Binaire(int niveau) {
        if (niveau == NiveauxBinaires) return Unaire();
        Binaire(niveau + 1);
        while (true) {
            const auto b = std::find_if(std::begin(Binaires), std::end(Binaires), [&](const auto &b) {
                return b.jeton == lu_.type && b.niveau == niveau;
            });
            if (b == std::end(Binaires)) return;
            Avance();
            Binaire(niveau + 1);
            Emet(b->op, -1);
        }
    }
    void Unaire() {
        // Every level of nesting passes here, so this one count bounds the recursion.
        if (++profondeur_ > ProfondeurMax)
            Erreur(CodeCondition::TropImbrique, lu_.debut,
                   "the condition is nested too deeply (more than " + std::to_string(ProfondeurMax) +
                       " levels)");
        // Prefix operators apply from right to left: - - 5 compiles to 5 Oppose Oppose. Emet's 0
        // means the operator replaces the top.
        if (lu_.type == Jeton::Non || lu_.type == Jeton::Moins) {
            const Op op = lu_.type == Jeton::Non ? Op::Non : Op::Oppose;
            Avance();
            Unaire();
            Emet(op, 0);
        } else {
            Primaire();
        }
        --profondeur_;
    }
    void Primaire() {
        switch (lu_.type) {
        case Jeton::Nombre: {
            Condition::Instruction i;
            i.valeur = lu_.nombre;
            Emet(Op::Constante, 1, i);
            Avance();
            return;
        }
        // Parentheses restart at Ternaire, the loosest rule. The message for a missing ')' names
        // the place where the '(' opened.
        case Jeton::ParentheseOuvrante: {
            const size_t ouvrante = lu_.debut;
            Avance();
            Ternaire();
            Attend(Jeton::ParentheseFermante, CodeCondition::ParentheseAttendue,
                   "')' to close the '(' of " + Lieu(ouvrante));
            return;
        }
        case Jeton::Nom:
            return Fonction();
        default:
            Erreur(CodeCondition::ExpressionAttendue, lu_.debut,
                   "expected a number, a function such as hcp(north) or '(', found " + Trouve());
        }
    }

    // The checks run in order: a known word, an available one, not a bare seat or suit, then '('
    // and the seat. The rest depends on the genre: spades(north), hcp(north) or hcp(north,
    // hearts), loser(...), hascard(north, AS), shape(north, 4333 + any 5xxx).
    void Fonction() {
        const size_t debut = lu_.debut;
        const Mot *mot = ChercheMot(Texte(lu_));
        if (!mot)
            Erreur(CodeCondition::NomInconnu, debut,
                   "unknown name " + Trouve() +
                       "; the functions are hcp, spades, hearts, diamonds, clubs, controls, loser, shape, "
                       "hascard, aces, kings, queens, jacks, tens, top2 to top5 and c13");
        // The table's lowercase spelling, so messages name the function the same way whatever case
        // the text used.
        const std::string nom(mot->nom);
        if (mot->genre == Genre::NonDisponible)
            Erreur(CodeCondition::NonDisponible, debut,
                   nom +
                       (nom == "rnd" ? " would make the deals of a run differ from one run to the next"
                                     : " needs the double-dummy solver") +
                       "; it is not available in a deal condition");
        Avance();
        // A suit named as a function is that suit's length; a seat, or a suit without '(', is no value.
        if (mot->genre == Genre::Siege ||
            (mot->genre == Genre::Couleur && lu_.type != Jeton::ParentheseOuvrante))
            Erreur(CodeCondition::ExpressionAttendue, debut,
                   nom + " is a " + (mot->genre == Genre::Siege ? "seat" : "suit") +
                       ", not a value: write it inside a function, as in " +
                       (mot->genre == Genre::Siege ? "hcp(" + nom + ")" : "hcp(north, " + nom + ")"));
        Attend(Jeton::ParentheseOuvrante, CodeCondition::ParentheseAttendue, "'(' after " + nom);
        Condition::Instruction i;
        i.siege = static_cast<uint8_t>(Argument(Genre::Siege, nom));
        switch (mot->genre) {
        case Genre::Couleur:
            i.couleur = mot->valeur;
            Attend(Jeton::ParentheseFermante, CodeCondition::ParentheseAttendue, "')' after the seat");
            Emet(Op::Longueur, 1, i);
            return;
        case Genre::Poids:
        case Genre::Perdantes:
            // Without a suit, couleur keeps its default. Value reads 0 there as the whole hand and
            // sums the four suits.
            if (lu_.type == Jeton::Virgule) {
                Avance();
                i.couleur = static_cast<uint8_t>(Argument(Genre::Couleur, nom));
                Attend(Jeton::ParentheseFermante, CodeCondition::ParentheseAttendue, "')' after the suit");
            } else {
                Attend(Jeton::ParentheseFermante, CodeCondition::ParentheseAttendue,
                       "',' and a suit, or ')', after the seat");
            }
            // For Poids this selects the weight table. Loser's valeur is 0, and Value does not
            // read it for Perdantes.
            i.index = mot->valeur;
            Emet(mot->genre == Genre::Poids ? Op::Poids : Op::Perdantes, 1, i);
            return;
        case Genre::Carte:
            Attend(Jeton::Virgule, CodeCondition::VirguleAttendue, "',' and a card after the seat");
            Carte(i);
            Attend(Jeton::ParentheseFermante, CodeCondition::ParentheseAttendue, "')' after the card");
            Emet(Op::Carte, 1, i);
            return;
        case Genre::Forme:
            Attend(Jeton::Virgule, CodeCondition::VirguleAttendue, "',' and a list of shapes after the seat");
            // The set goes into formes_ and the instruction keeps only its index, so one condition
            // may hold several shape sets.
            i.index = static_cast<int32_t>(resultat_.formes_.size());
            resultat_.formes_.push_back(Formes());
            Attend(Jeton::ParentheseFermante, CodeCondition::ParentheseAttendue, "')' after the shapes");
            Emet(Op::Forme, 1, i);
            return;
        // Both genres have already thrown above, so neither case is reached.
        case Genre::Siege:
        case Genre::NonDisponible:
            return;
        }
    }

    // The seat, first argument of every function, or the suit, second argument of some.
    int Argument(Genre genre, const std::string &fonction) {
        // Only a Nom token that names a word of the wanted genre passes. The result is its valeur,
        // 1 to 4.
        const Mot *mot = lu_.type == Jeton::Nom ? ChercheMot(Texte(lu_)) : nullptr;
        if (!mot || mot->genre != genre)
            Erreur(genre == Genre::Siege ? CodeCondition::SiegeAttendu : CodeCondition::CouleurAttendue,
                   lu_.debut,
                   (genre == Genre::Siege
                        ? "expected a seat (north, east, south or west) as the first argument of "
                        : "expected a suit (spades, hearts, diamonds or clubs) as the second "
                          "argument of ") +
                       fonction + ", found " + Trouve());
        Avance();
        return mot->valeur;
    }

    // A card is a rank then a suit letter, AS or tc; read from the text itself, since 2D is no lexeme.
    void Carte(Condition::Instruction &i) {
        static constexpr std::string_view Rangs = "23456789TJQKA", Couleurs = "SHDC";
        // Rewinds to the start of the token just read, after any blanks, and reads two raw
        // characters in any case: ts gives rank index 8 (T) and suit 1 (spades). A third name
        // character, as in ASK, is refused.
        pos_ = lu_.debut;
        auto majuscule = [&](size_t p) {
            return p < texte_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(texte_[p])))
                                     : '\0';
        };
        const size_t rang = majuscule(pos_) ? Rangs.find(majuscule(pos_)) : std::string_view::npos;
        const size_t couleur =
            majuscule(pos_ + 1) ? Couleurs.find(majuscule(pos_ + 1)) : std::string_view::npos;
        if (rang == std::string_view::npos || couleur == std::string_view::npos ||
            (pos_ + 2 < texte_.size() && SuiteNom(texte_[pos_ + 2])))
            Erreur(CodeCondition::CarteAttendue, lu_.debut,
                   "expected a card, its rank then its suit as in AS, TC or 2D, found " + Trouve());
        // The rank index 0 to 12 is also the card's bit in the suit mask, the bit Value tests.
        i.rang = static_cast<uint8_t>(rang);
        i.couleur = static_cast<uint8_t>(couleur + 1);
        pos_ += 2;
        Avance();
    }

    // A list of shapes, terms added or removed left to right; read from the text itself, since 5xxx is no
    // lexeme. The set is a bit per (spades, hearts, diamonds, clubs) lengths.
    std::vector<uint64_t> Formes() {
        // Starts empty, and each term sets or clears its shapes in turn. "any 5332 - 5xxx" leaves
        // the 5332 hands whose five-card suit is not spades.
        std::vector<uint64_t> bits(MotsParForme, 0);
        pos_ = lu_.debut;
        bool ajoute = true;
        while (true) {
            SauteBlancs();
            bool toutes = false;
            // A leading "any" marks every order of the motif's lengths.
            if (EstAny(pos_)) {
                toutes = true;
                pos_ += 3;
                SauteBlancs();
            }
            const size_t motif = pos_;
            std::array<int, 4> l{};
            int somme = 0, x = 0;
            // Reads at most four characters and stops at the first that is neither x nor a digit.
            // One digit is one length, so lengths 10 to 13 can only be reached through x.
            for (int &longueur : l) {
                const char c = pos_ < texte_.size() ? texte_[pos_] : '\0';
                if (c == 'x' || c == 'X') {
                    longueur = -1;
                    ++x;
                } else if (c >= '0' && c <= '9') {
                    longueur = c - '0';
                    somme += longueur;
                } else {
                    break;
                }
                ++pos_;
            }
            // The motif must be exactly four characters and end there, so 433 and 43330 both fail.
            if (pos_ != motif + 4 || (pos_ < texte_.size() && SuiteNom(texte_[pos_]))) {
                // What stands there: a word, or one character.
                size_t fin = motif + 1;
                // Stretches the quoted text over a whole word when one stands there, otherwise a
                // single character.
                while (fin < texte_.size() && SuiteNom(texte_[fin - 1]) && SuiteNom(texte_[fin]))
                    ++fin;
                const std::string trouve = motif >= texte_.size()
                                               ? "the end of the condition"
                                               : Entre(ExtraitLisible(texte_.substr(motif, fin - motif), 30));
                Erreur(CodeCondition::FormeAttendue, motif,
                       "expected a shape of four lengths in the order spades, hearts, diamonds, clubs, as in "
                       "4333, 5xxx or any 4432, found " +
                           trouve);
            }
            const std::string ecrit(texte_.substr(motif, 4));
            // With no x, the lengths must add up to 13. With x, the written lengths may not pass
            // 13, as 9x5x would.
            if (x == 0 && somme != 13)
                Erreur(CodeCondition::FormeImpossible, motif,
                       "the shape " + ecrit + " holds " + std::to_string(somme) + " cards, a hand holds 13");
            if (somme > 13)
                Erreur(CodeCondition::FormeImpossible, motif,
                       "the shape " + ecrit + " holds more than 13 cards");
            MarqueFormes(bits, l, toutes, ajoute);
            SauteBlancs();
            // The list ends unless a + or - follows, and that sign decides whether the next term
            // adds or removes. The final Avance reads the token after the list, normally ')'.
            if (pos_ >= texte_.size() || (texte_[pos_] != '+' && texte_[pos_] != '-')) break;
            ajoute = texte_[pos_] == '+';
            ++pos_;
        }
        Avance();
        return bits;
    }
    bool EstAny(size_t p) const {
        // True only when the three letters are "any" in any case and form a whole word.
        if (p + 3 > texte_.size() || (p + 3 < texte_.size() && SuiteNom(texte_[p + 3]))) return false;
        for (size_t k = 0; k < 3; ++k)
            if (std::tolower(static_cast<unsigned char>(texte_[p + k])) != "any"[k]) return false;
        return true;
    }
    // Every order of the motif's lengths when `toutes`, else the motif as written; a length of -1 (x) is any
    // length, 0 to 13.
    static void MarqueFormes(std::vector<uint64_t> &bits, std::array<int, 4> motif, bool toutes,
                             bool ajoute) {
        // Sorting first lets next_permutation visit each distinct order once. 4432 sorts to 2344
        // and gives 12 orders; an x (-1) sorts first and takes part in the orders.
        if (toutes) std::sort(motif.begin(), motif.end());
        do {
            std::array<int, 4> bas{}, haut{};
            for (size_t k = 0; k < 4; ++k) {
                bas[k] = motif[k] < 0 ? 0 : motif[k];
                // An x spans every length 0 to 13, so combinations whose lengths do not add up to
                // 13 are marked too.
                haut[k] = motif[k] < 0 ? NbLongueurs - 1 : motif[k];
            }
            for (int s = bas[0]; s <= haut[0]; ++s)
                for (int h = bas[1]; h <= haut[1]; ++h)
                    for (int d = bas[2]; d <= haut[2]; ++d)
                        for (int c = bas[3]; c <= haut[3]; ++c) {
                            // The index is a base-14 number in spades, hearts, diamonds, clubs
                            // order, the order in which Value builds f. For 4333: 4*2744 + 3*196 +
                            // 3*14 + 3 = 11609, which is bit 25 of word 181.
                            const int n = ((s * NbLongueurs + h) * NbLongueurs + d) * NbLongueurs + c;
                            const uint64_t bit = uint64_t{1} << (n % 64);
                            uint64_t &mot = bits[static_cast<size_t>(n / 64)];
                            mot = ajoute ? mot | bit : mot & ~bit;
                        }
        } while (toutes && std::next_permutation(motif.begin(), motif.end()));
    }

    // The caller's text, which must outlive Compile.
    std::string_view texte_;
    // The byte where the next token is to be read.
    size_t pos_ = 0;
    Lexeme lu_;
    // The depth of Unaire calls still open.
    int profondeur_ = 0;
    // The compile-time stack depth and its peak, kept by Emet.
    int pile_ = 0, pileMax_ = 0;
    Condition resultat_;
};

// Throws ConditionError on any text the grammar refuses.
Condition Condition::Compile(std::string_view texte) {
    return CompilateurCondition(texte).Compile();
}

// Runs the program once over a deal. The stack is a fixed array of PileMax entries left
// uninitialised, which Emet guarantees is deep enough. The compiled program ends with its one
// result at the bottom, where 0 means false.
int64_t Condition::Value(const TCarreWord &donne) const {
    std::array<int64_t, PileMax> pile;
    int n = 0;
    const Instruction *const programme = programme_.data();
    const size_t taille = programme_.size();
    // Reinterpreting as uint64 makes +, - and * wrap through Enveloppe instead of overflowing a
    // signed value.
    auto u = [](int64_t v) { return static_cast<uint64_t>(v); };
    for (size_t p = 0; p < taille; ++p) {
        const Instruction &i = programme[p];
        const auto &main = donne[i.siege];
        switch (i.op) {
        case Op::Constante:
            pile[n++] = i.valeur;
            break;
        case Op::Longueur:
            // The suit's length, counted the same way Forme counts it.
            pile[n++] = NumberOnes[main[i.couleur] & CouleurPleine];
            break;
        case Op::Poids: {
            const TablePoids &t = TablesPoids[static_cast<size_t>(i.index)];
            // A couleur of 0 sums suits 1 to 4. With hcp, a hand holding only spades AK and a
            // heart Q gives 7 + 2 = 9.
            pile[n++] = i.couleur ? PoidsCouleur(t, main[i.couleur])
                                  : PoidsCouleur(t, main[1]) + PoidsCouleur(t, main[2]) +
                                        PoidsCouleur(t, main[3]) + PoidsCouleur(t, main[4]);
            break;
        }
        case Op::Perdantes:
            pile[n++] = i.couleur ? PerdantesCouleur(main[i.couleur])
                                  : PerdantesCouleur(main[1]) + PerdantesCouleur(main[2]) +
                                        PerdantesCouleur(main[3]) + PerdantesCouleur(main[4]);
            break;
        case Op::Carte:
            // 1 when the hand holds the card, from bit `rang` of the suit's mask.
            pile[n++] = (main[i.couleur] >> i.rang) & 1;
            break;
        case Op::Forme: {
            // Builds the same base-14 index as MarqueFormes, spades first, then reads its bit from
            // the set the instruction names.
            int f = 0;
            for (int s = 1; s <= NbCouleurs; ++s)
                f = f * NbLongueurs + NumberOnes[main[s] & CouleurPleine];
            pile[n++] = static_cast<int64_t>(
                (formes_[static_cast<size_t>(i.index)][static_cast<size_t>(f / 64)] >> (f % 64)) & 1);
            break;
        }
        case Op::Oppose:
            pile[n - 1] = Enveloppe(0 - u(pile[n - 1]));
            break;
        case Op::Non:
            pile[n - 1] = pile[n - 1] == 0;
            break;
        case Op::Booleen:
            pile[n - 1] = pile[n - 1] != 0;
            break;
        case Op::Plus:
            --n;
            pile[n - 1] = Enveloppe(u(pile[n - 1]) + u(pile[n]));
            break;
        case Op::Moins:
            --n;
            pile[n - 1] = Enveloppe(u(pile[n - 1]) - u(pile[n]));
            break;
        case Op::Fois:
            --n;
            pile[n - 1] = Enveloppe(u(pile[n - 1]) * u(pile[n]));
            break;
        case Op::Divise:
            --n;
            // x / -1 is -x, which wraps for the smallest x instead of trapping.
            pile[n - 1] = pile[n] == 0    ? 0
                          : pile[n] == -1 ? Enveloppe(0 - u(pile[n - 1]))
                                          : pile[n - 1] / pile[n];
            break;
        case Op::Reste:
            --n;
            // The remainder takes the dividend's sign, so -7 % 2 is -1. Both % 0 and % -1 give 0,
            // so the smallest int64 % -1, which C++ leaves undefined, is never computed.
            pile[n - 1] = pile[n] == 0 || pile[n] == -1 ? 0 : pile[n - 1] % pile[n];
            break;
        case Op::Egal:
            --n;
            pile[n - 1] = pile[n - 1] == pile[n];
            break;
        case Op::Different:
            --n;
            pile[n - 1] = pile[n - 1] != pile[n];
            break;
        case Op::Inferieur:
            --n;
            pile[n - 1] = pile[n - 1] < pile[n];
            break;
        case Op::InferieurOuEgal:
            --n;
            pile[n - 1] = pile[n - 1] <= pile[n];
            break;
        case Op::Superieur:
            --n;
            pile[n - 1] = pile[n - 1] > pile[n];
            break;
        case Op::SuperieurOuEgal:
            --n;
            pile[n - 1] = pile[n - 1] >= pile[n];
            break;
        case Op::EtSinon:
        case Op::OuSinon:
            // The left operand decides when it is 0 for && and not 0 for ||; the result is then 0 or 1.
            if ((pile[n - 1] != 0) == (i.op == Op::OuSinon)) {
                pile[n - 1] = pile[n - 1] != 0;
                // For 0 && x, the 0 stays and control lands after x and its Booleen. p is set one
                // before the target because the loop increments it.
                p = static_cast<size_t>(i.index) - 1;
            } else {
                --n;
            }
            break;
        case Op::SautSiNul:
            // Pops the condition of a ?: and goes to the second branch when it is 0.
            if (pile[--n] == 0) p = static_cast<size_t>(i.index) - 1;
            break;
        case Op::Saut:
            p = static_cast<size_t>(i.index) - 1;
            break;
        }
    }
    // The single value the program leaves: the condition's result.
    return pile[0];
}

} // namespace vasterel
