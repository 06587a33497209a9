#include "tests/e2e/support/tarv_run.h"

#include "tests/e2e/support/private_environment.h"
#include "tests/support/scoped_config_dir.h"

#include <signal.h>

namespace tarv::e2e {

namespace {
const char* const tarvBinary = TARV_BINARY;  // the build's own program
}

TarvRun::TarvRun(const std::string& displayName, const std::vector<std::string>& arguments,
                 const Environment& extraEnvironment)
    : TarvRun(tarvBinary, displayName, arguments, extraEnvironment) {}

TarvRun::TarvRun(const std::filesystem::path& program, const std::string& displayName,
                 const std::vector<std::string>& arguments, const Environment& extraEnvironment) {
    ChildOptions child;
    child.argv = {program.string()};
    child.argv.insert(child.argv.end(), arguments.begin(), arguments.end());
    child.environment = privateEnvironment(home_.path(), displayName);
    child.environment.erase("QT_QPA_PLATFORM");
    for (const auto& [name, value] : extraEnvironment) child.environment[name] = value;
    child.stderrPath = home_.path() / "stderr.txt";
    process_ = std::make_unique<ChildProcess>(child);
}

TarvRun::~TarvRun() { process_.reset(); }

void TarvRun::signal(int number) { ::kill(process_->pid(), number); }

std::filesystem::path programBesideTarv(const std::string& name) {
    return std::filesystem::path(tarvBinary).parent_path() / name;
}

std::string TarvRun::errorOutput() const { return test::readFile(home_.path() / "stderr.txt"); }

}  // namespace tarv::e2e
