#include "solver/SolveurDM.h"

#include "solver/Memoires.h"
#include "solver/OutilsCartes.h"

#include <algorithm>
#include <bit>

namespace vasterel {

SolveurDM::SolveurDM() : SolveurDM(std::make_unique<TableTransposition>(), nullptr) {}

SolveurDM::SolveurDM(TableTransposition &table) : SolveurDM(nullptr, &table) {}

SolveurDM::SolveurDM(std::unique_ptr<TableTransposition> propre, TableTransposition *table)
    : mem_(std::make_unique<Memoires>()), ligne_(54), ttPropre_(std::move(propre)),
      tt_(table != nullptr ? *table : *ttPropre_) {
    InitialiseSolveur();
}

SolveurDM::~SolveurDM() = default;

Reponse SolveurDM::Resoudre(const Requete &requete) {
    Reponse reponse;
    reponse.Joueur = requete.Entameur;
    const Prise prise = Prend(requete);
    if (prise == Prise::HorsLimites) return reponse;
    for (int i = 0; i < requete.CartesSurTable; ++i)
        reponse.Joueur = Suiv[reponse.Joueur];
    if (prise == Prise::Incoherente) return reponse;
    reponse.Valide = true;
    if (prise == Prise::DernierPli) {
        reponse.Levees = static_cast<int>(pos_.Levees);
        reponse.CarteUnique = true;
        // The card of the player to move: his only card.
        for (int s = 1; s <= 4; ++s)
            if (pos_.MainsDM[reponse.Joueur][s] != 0) {
                reponse.Couleur = s;
                reponse.Rang = MaxCard[pos_.MainsDM[reponse.Joueur][s]];
            }
        if ((reponse.Joueur % 2) != (pos_.Entameur % 2)) reponse.Levees = 1 - reponse.Levees;
        return reponse;
    }

    int low = std::max(requete.Plancher, 0), high = std::min(requete.Plafond, pos_.NLevees);
    if (low > high) low = high; // bounds beyond the tricks left: the nearest end is the answer
    int guess = requete.Estimation >= 0 && requete.Estimation <= pos_.NLevees ? requete.Estimation
                : pos_.NombreDeCartesEnJeu == 52                              ? ChercheCible()
                                                                              : pos_.NLevees / 2;
    guess = std::clamp(guess, low, high);
    while (low < high) {
        Target = guess == low ? guess + 1 : guess;
        Node racine = &ligne_[1];
        FaitRacine(racine);
        Arbre(racine);
        if (racine->Valeur == 1) {
            low = Target;
            guess = Target;
        } else {
            high = Target - 1;
            guess = Target - 1;
        }
    }

    if (requete.LibereTable) tt_.Vide();
    if (requete.LibereCMN) mem_->CMN.DisposeCMN();

    // guess counts the tricks of Entameur's side, the trick in progress included; the answer is for the side
    // of the player to move.
    reponse.Levees = (reponse.Joueur % 2) == (pos_.Entameur % 2) ? guess : pos_.NLevees - guess;
    return reponse;
}

SolveurDM::Prise SolveurDM::Prend(const Requete &requete) {
    requete_ = &requete;
    // A request outside the ranges is as inconsistent as one with unequal hands.
    bool valide = requete.Atout >= 1 && requete.Atout <= 5 && requete.Entameur >= 1 &&
                  requete.Entameur <= 4 && requete.CartesSurTable >= 0 && requete.CartesSurTable <= 3 &&
                  requete.Plancher <= requete.Plafond;
    for (int i = 1; valide && i <= requete.CartesSurTable; ++i)
        valide = requete.CouleursJouees[i] >= 1 && requete.CouleursJouees[i] <= 4 &&
                 requete.RangsJoues[i] >= 0 && requete.RangsJoues[i] <= 12;
    for (int seat = 1; seat <= 4; ++seat)
        for (int s = 1; s <= 4; ++s)
            valide = valide && requete.Mains[seat][s] <= CouleurPleine;
    if (!valide) return Prise::HorsLimites;

    const bool pose = pos_.Pose(requete);
    if (pos_.Atout == 0)
        for (int s = 1; s <= 4; ++s)
            est_.MiniA[s] = 7;
    Seuil = pos_.NombreDeCartesEnJeu - 4;
    SeuilTTPost = pos_.NombreDeCartesEnJeu - 31;
    if (!pose) return Prise::Incoherente;
    if (pos_.NombreDeCartesEnJeu < 5) {
        DernierPli();
        return Prise::DernierPli;
    }

    // The single-suit answers depend only on each suit's holdings: the requests of one deal share them, in
    // every strain, and a request of another deal clears them, whatever its flags say.
    const TableBornee<uint64_t, 1, 4> signature = SolveurDMMemoires::Signature(pos_);
    mem_->PlisQT.InitPlisQT(signature);
    mem_->CMN.InitialiseCMN(signature);
    if (!requete.GardeOwners) mem_->FaitOwners(pos_, signature);
    if (!requete.GardeTable) tt_.Vide();
    if (!requete.GardeMemoires) InitialiseBestMoves();
    return Prise::Prete;
}

void SolveurDM::Oublie() {
    mem_->signatureOwners = {};
    mem_->PlisQT.InitPlisQT();
    mem_->CMN.InitialiseCMN();
    tt_.Vide();
}

void SolveurDM::InitialiseBestMoves() {
    for (int k = 0; k <= pos_.NombreDeCartesEnJeu - 4; ++k)
        BestMove[1][k] = BestMove[2][k] = -1;
    for (int k = 1; k <= pos_.NombreDeCartesEnJeu; ++k)
        pos_.Card[k] = -1;
    mem_->Efface();
}

void SolveurDM::FaitRacine(Node R) {
    for (int k = 0; k <= pos_.NombreDeCartesEnJeu - 4; ++k)
        BestMove[1][k] = BestMove[2][k] = -1;
    for (int k = 1; k <= pos_.NombreDeCartesEnJeu; ++k)
        pos_.Card[k] = -1;
    R->Pere = &ligne_[0]; // a scratch parent, never read: the root always has one
    R->FilsAine = nullptr;
    R->Valeur = R->ValeurLocale = 0;
    R->Cardinal = R->Niveau = 0;
    R->Carte = R->Couleur = 0;
    R->Coupe = R->Table = R->Target = 0;
    R->Main = static_cast<int8_t>(pos_.Entameur);
    for (int s = 1; s <= 4; ++s) {
        R->LowestBound[s] = 13;
        R->UnderLB[s] = 0;
    }
    R->NumeroDuFils = 1;
    pos_.NPli = pos_.PP = pos_.PPRang = 0;
}

namespace {
int ValeurPoints(int x) {
    return x >= 0 && x <= 7680 ? NumberPoints[x] : 0;
}
} // namespace

int SolveurDM::ChercheCible() const {
    int FaitPoints = 0;
    for (int s = 1; s <= 4; ++s)
        FaitPoints += ValeurPoints(static_cast<int>(pos_.MainsDM[pos_.Entameur][s] & MasqueHonneurs)) +
                      ValeurPoints(static_cast<int>(pos_.MainsDM[Part[pos_.Entameur]][s] & MasqueHonneurs));
    // The offsets centre the first guess on the answer, measured over the published deals: a guess one off
    // costs one more yes/no search. A guess above the tricks left costs one failing search.
    if (pos_.Atout == 0) return FaitPoints / 3;
    const int t = NumberOnes[pos_.MainsDM[pos_.Entameur][pos_.Atout]] +
                  NumberOnes[pos_.MainsDM[Part[pos_.Entameur]][pos_.Atout]];
    const int estimation = FaitPoints / 3 + 1 + t - 7;
    return estimation < 1 ? 1 : estimation > 13 ? 13 : estimation;
}

// One card per hand: the trick is played out directly. Leaves in Levees 1 when Entameur's side wins it.
void SolveurDM::DernierPli() {
    int couleurGagnante = 0, W = 13;
    pos_.Levees = MemeCamp(pos_.JoueDernierPli(pos_.Entameur, couleurGagnante, W), pos_.Entameur) ? 1 : 0;
}

} // namespace vasterel
