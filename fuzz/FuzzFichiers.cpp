// Any text as the parameters file or the results file: read whole, or refused with the file and line. Beside
// the input as a whole file, a valid file with lines from the input put in at a chosen line: the fuzzer
// then reaches every value of a 32 226-line file without writing it all.
#include "runs/FichiersDonnees.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(FUZZ_PARAMETRES)
void Lit(const std::string &texte) {
    std::istringstream in(texte);
    const auto comptes = vasterel::LitParametresDesComptesDePoints(in, "p.txt");
    for (int s = 1; s <= 3; ++s)
        for (int r = 1; r <= vasterel::NbLignesParametres; ++r) {
            const auto bornes = vasterel::BornesDeLigneParametre(r);
            if (!(comptes[s].Ligne(r) >= bornes.min && comptes[s].Ligne(r) <= bornes.max)) std::abort();
        }
}
std::string Valide() {
    std::ostringstream out;
    vasterel::TableBornee<vasterel::TCompte, 1, 3> comptes{};
    comptes[1] = vasterel::ValeursSEF();
    vasterel::EcritParametresDesComptesDePoints(out, comptes, ',');
    return out.str();
}
#else
void Lit(const std::string &texte) {
    std::istringstream in(texte);
    const vasterel::TVCP vcp = vasterel::LitValeursDesComptesDePoints(in, "v.txt");
    for (int s = 1; s <= vasterel::NbSystemes; ++s)
        if (vcp.EchantillonTaille[s] < 0) std::abort();
}
std::string Valide() {
    std::ostringstream out;
    vasterel::EcritValeursDesComptesDePoints(out, vasterel::TVCP{}, '.');
    return out.str();
}
#endif

void Essaie(const std::string &texte) {
    try {
        Lit(texte);
    } catch (const vasterel::ErreurFichierDonnees &e) {
        for (const char c : std::string_view(e.what()))
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string entree(reinterpret_cast<const char *>(data), size);
    Essaie(entree);
    if (size < 2) return 0;
    static const std::string valide = Valide();
    static const std::vector<size_t> debuts = [] {
        std::vector<size_t> d{0};
        for (size_t i = 0; i + 1 < valide.size(); ++i)
            if (valide[i] == '\n') d.push_back(i + 1);
        return d;
    }();
    // The first two bytes choose the line; the lines of the rest replace as many lines from there.
    const size_t ligne = (data[0] | static_cast<size_t>(data[1]) << 8) % debuts.size();
    const std::string piece = entree.substr(2);
    const size_t remplacees = static_cast<size_t>(std::count(piece.begin(), piece.end(), '\n')) + 1;
    const size_t suite = ligne + remplacees < debuts.size() ? debuts[ligne + remplacees] : valide.size();
    Essaie(valide.substr(0, debuts[ligne]) + piece + '\n' + valide.substr(suite));
    return 0;
}
