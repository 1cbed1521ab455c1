// The accuracy measures of a real pass over the seeded deals, solved, against the plain computation, whole
// and split by fit and by shape.

#include "PrecisionApart.h"

#include "runs/Commandes.h"
#include "runs/Precision.h"
#include "runs/Session.h"

#include <gtest/gtest.h>

namespace vasterel {
namespace {

TEST(PrecisionPasse, EgaleLeCalculApart) {
    Session session;
    const std::vector<Systeme> systemes(TousLesSystemes.begin(), TousLesSystemes.end());
    ObservationsPassage p(systemes);
    OptionsEvaluation options;
    options.trace = [&](long u, const TCarreWord &donne, const std::vector<std::vector<Observation>> &o) {
        p.Ajoute(u, donne, o);
    };
    struct Rien : ObservateurEvaluation {
        void Progression(long, long, const Lignes &) override {}
    } rien;
    ASSERT_TRUE(EvaluerSystemes(session.ComptePoints, systemes, 60, options, rien));
    ASSERT_EQ(p.NombreDonnes(), 60u);
    for (const Decoupage d : {Decoupage::Aucun, Decoupage::Fit, Decoupage::Forme}) {
        OptionsMesures o;
        o.tirages = 0;
        o.decoupage = d;
        test::CompareAuCalculApart(p, CalculeMesures(p, o));
    }
}

} // namespace
} // namespace vasterel
