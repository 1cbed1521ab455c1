#include "cli/Commands.h"
#include "cli/Repartition.h"
#include "runs/Equipe.h"
#include "runs/Session.h"

#include "hand/ExtraitLisible.h"

#include <iostream>
#include <new>

int main(int argc, char **argv) {
    const vasterel::cli::Repartition repartition(argc, argv);
    vasterel::InitialiseProgramme();
    CLI::App app{"Vasterel: double-dummy tricks and hand evaluation, for batch work.", "vasterel-cli"};
    app.require_subcommand(1);
    vasterel::cli::RegisterSolve(app);
    vasterel::cli::RegisterBench(app);
    vasterel::cli::RegisterPoints(app);
    vasterel::cli::RegisterControls(app);
    vasterel::cli::RegisterRuns(app);
    vasterel::cli::RegisterMetrics(app);
    vasterel::cli::RegisterStore(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        // Its text may quote an argument: shown as the other messages show outside text.
        std::cerr << "vasterel-cli: " << vasterel::ExtraitLisible(e.what(), 400)
                  << " (see vasterel-cli --help)\n";
        return 2;
    } catch (const vasterel::cli::UsageError &e) {
        // Every rank of a job meets the same error: rank 0 alone says it.
        if (vasterel::cli::Rang() == 0) std::cerr << "vasterel-cli: " << e.what() << '\n';
        vasterel::cli::SignaleEchec();
        return 2;
    } catch (const vasterel::MemoireEpuisee &e) {
        // What was solved before is in the store: the run says so and stops cleanly.
        if (vasterel::cli::Rang() == 0) std::cerr << "vasterel-cli: " << e.what() << '\n';
        vasterel::cli::SignaleEchec();
        return 2;
    } catch (const std::bad_alloc &) {
        if (vasterel::cli::Rang() == 0)
            std::cerr
                << "vasterel-cli: out of memory: free some memory, or run with fewer --threads or fewer "
                   "deals, and run again\n";
        vasterel::cli::SignaleEchec();
        return 2;
    }
    return 0;
}
