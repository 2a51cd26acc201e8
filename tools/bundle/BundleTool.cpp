/*
 * Turns the argument list into a call of the builder or the checker, and its result into printed
 * lines and an exit code. Arguments are sorted out in a fixed order: a request for help, then
 * unknown options, then the commands with their exact number of arguments. What fits none of these
 * gets the usage text as an error.
 */
#include "tools/bundle/BundleTool.h"

#include "tools/bundle/BundleBuilder.h"
#include "tools/bundle/BundleFolderCheck.h"

namespace Vellmora::bundletool {

const char* BundleTool::Usage() {
  return "usage: fennrick-bundle build SRC OUT   make bundles, their manifests and the master manifest\n"
         "                                       from the sub-folders of SRC (one bundle each)\n"
         "       fennrick-bundle check DIR       verify a bundle folder against its master manifest\n"
         "                                       (plain or enciphered); exit 1 on any mismatch\n"
         "The bundle password is FENNRICK_BUNDLE_PASSWORD when set (8 ASCII characters).\n";
}

int BundleTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help wins wherever it stands, even after a complete command, and nothing is built or checked
  // then.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << Usage();
      return kDone;
    }
  }
  // Anything else with a leading dash is refused, folder names included. A folder called "-x" has
  // to be given as "./-x".
  for (const std::string& a : args) {
    if (!a.empty() && a[0] == '-') {
      err << "fennrick-bundle: unknown option " << a << "\n" << Usage();
      return kBadArguments;
    }
  }
  if (args.size() == 3 && args[0] == "build") {
    std::vector<std::string> built;
    std::string error;
    if (!BundleBuilder::Build(args[1], args[2], built, error)) {
      err << "fennrick-bundle: build refused: " << error << "\n";
      return kRefused;
    }
    for (const std::string& name : built) out << "built " << name << "\n";
    out << built.size() << " bundle(s) in " << args[2] << "\n";
    return kDone;
  }
  if (args.size() == 2 && args[0] == "check") {
    BundleFolderCheck::Report report = BundleFolderCheck::Check(args[1]);
    // Bundles that passed are listed even when others failed; a single problem is enough for
    // kRefused.
    for (const std::string& name : report.checked) out << "ok " << name << "\n";
    for (const std::string& problem : report.problems) err << "fennrick-bundle: " << problem << "\n";
    if (!report.problems.empty()) {
      err << "fennrick-bundle: " << args[1] << " does not match its master manifest ("
          << report.problems.size() << " problem(s))\n";
      return kRefused;
    }
    out << report.checked.size() << " bundle(s) match the master manifest\n";
    return kDone;
  }
  err << Usage();
  return kBadArguments;
}

}  // namespace Vellmora::bundletool
