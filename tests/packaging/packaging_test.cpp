// The program as Linux installs it: the install files pass their validators,
// the manual page holds every option of --help, and the Debian package
// installs into a throw-away root, runs from there without writing below its
// prefix, and removes cleanly.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tagpress {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The source and build folders come from compile definitions, so the tests read the files of the
// build under test.
const std::string kSource = TAGPRESS_SOURCE_DIR;
const std::string kBuild = TAGPRESS_BUILD_DIR;

// status stays -1 when popen fails or when the command does not exit normally.
struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the command through the shell with stderr folded into stdout, and reads to end of file
// before closing, so the status is taken only once the command has finished.
Outcome Shell(const std::string& command) {
  Outcome outcome;
  // The pclose deleter closes the pipe on the early return below. Later, release() hands the pipe
  // over, so pclose runs once and its status is kept.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return outcome;
  std::array<char, 4096> buffer;
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe.release());
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Wraps a path in single quotes, so that spaces in temporary or build paths stay one shell word.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// What the package and `cmake --install` put below the prefix.
const char* const kInstalledFiles[] = {
    "bin/tagpress",
    "share/tagpress/Help/index.htm",
    "share/tagpress/Help/cmdline.htm",
    "share/tagpress/examples/template.bcf",
    "share/tagpress/examples/data.csv",
    "share/tagpress/label_stocks.ini",
    "share/applications/tagpress.desktop",
    "share/mime/packages/tagpress.xml",
    "share/metainfo/tagpress.metainfo.xml",
    "share/icons/hicolor/16x16/apps/tagpress.png",
    "share/icons/hicolor/32x32/apps/tagpress.png",
    "share/icons/hicolor/48x48/apps/tagpress.png",
    "share/icons/hicolor/64x64/apps/tagpress.png",
    "share/icons/hicolor/128x128/apps/tagpress.png",
    "share/icons/hicolor/256x256/apps/tagpress.png",
    "share/icons/hicolor/scalable/apps/tagpress.svg",
    "share/man/man1/tagpress.1.gz",
    "share/bash-completion/completions/tagpress",
    "share/doc/tagpress/copyright",
    "share/doc/tagpress/changelog.gz",
    "share/tagpress/Help/service.htm",
    "lib/systemd/user/tagpress.service",
};

void ExpectInstalledFiles(const fs::path& prefix) {
  // EXPECT rather than ASSERT, so every missing file is reported and not only the first.
  for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
}

// Every file below `folder` with its size and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Keys are paths relative to folder, and values are "size@mtime", or "dir@mtime" for a folder,
  // so comparing two snapshots shows any entry added, removed, resized or rewritten. With the
  // error_code constructor, a folder that cannot be opened gives an empty map.
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    std::string state = entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir";
    state += "@" + std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    files[fs::relative(entry.path(), folder).string()] = state;
  }
  return files;
}

// The long options and switches that `tagpress --help` shows.
std::set<std::string> OptionsOfHelp(const std::string& help) {
  std::set<std::string> options;
  // An option starts at the beginning, after whitespace or after "[". Group 2 stops before "=" and
  // "]", so "--output=FILE.pdf" yields "--output" and "[-p]" yields "-p".
  const std::regex option(R"((^|\s|\[)(--?[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[2].str());
  return options;
}

TEST(InstallFiles, PassTheirValidators) {
  const std::string checks[] = {
      "desktop-file-validate " + Quoted(kSource + "/packaging/tagpress.desktop"),
      // The component is named as its desktop entry, tagpress, not by a
      // reversed domain: the project has none of its own.
      "appstreamcli validate --no-net --pedantic --override=cid-desktopapp-is-not-rdns=info " +
          Quoted(kBuild + "/packaging/tagpress.metainfo.xml"),
      "xmllint --noout " + Quoted(kSource + "/packaging/tagpress.xml"),
  };
  for (const std::string& check : checks) {
    SCOPED_TRACE(check);
    const Outcome outcome = Shell(check);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // A validator may exit 0 and still print errors, so its output is searched for "error" too;
    // the search is case-sensitive.
    EXPECT_EQ(outcome.output.find("error"), std::string::npos) << outcome.output;
  }
}

// The shared MIME database takes the file type with its globs and magic.
TEST(InstallFiles, TheFileTypeEntersTheMimeDatabase) {
  TempDir dir;
  const fs::path mime = dir.path() / "mime";
  fs::create_directories(mime / "packages");
  fs::copy_file(kSource + "/packaging/tagpress.xml", mime / "packages/tagpress.xml");
  // update-mime-database runs on a private copy inside the temporary folder, with XDG_DATA_HOME
  // pointing there as well.
  const Outcome update = Shell("XDG_DATA_HOME=" + Quoted(dir.path().string()) + " update-mime-database " +
                               Quoted(mime.string()));
  ASSERT_EQ(update.status, 0) << update.output;
  // Empty output means the XML drew no warnings either.
  EXPECT_EQ(update.output, "");
  const std::string globs = TempDir::Read((mime / "globs2").string());
  // globs2 holds one "type:glob" per line after its weight, so finding both pairs shows that both
  // extensions map to the template type.
  EXPECT_NE(globs.find("application/x-tagpress-template:*.bcf"), std::string::npos) << globs;
  EXPECT_NE(globs.find("application/x-tagpress-template:*.bct"), std::string::npos) << globs;
  EXPECT_NE(TempDir::Read((mime / "magic").string()).find("BarAutoModul="), std::string::npos);
}

TEST(ManPage, RendersAndHoldsEveryOptionOfHelp) {
  const std::string page = kBuild + "/packaging/tagpress.1";
  // The warnings go to stderr and are captured, while the rendered page on stdout is thrown away.
  // The C locale and the fixed width make the output the same on any machine.
  const Outcome warnings = Shell("LC_ALL=C MANWIDTH=200 man --warnings -l " + Quoted(page) + " >/dev/null");
  EXPECT_EQ(warnings.status, 0);
  EXPECT_EQ(warnings.output, "");
  const Outcome rendered = Shell("LC_ALL=C MANWIDTH=200 MANPAGER=cat man -l " + Quoted(page));
  ASSERT_EQ(rendered.status, 0) << rendered.output;
  const Outcome help = Shell(Quoted(TAGPRESS_PROGRAM) + " --help");
  ASSERT_EQ(help.status, 0);
  const std::set<std::string> options = OptionsOfHelp(help.output);
  // Demanding more than ten options guards against a regex that matches nothing, which would let
  // the loop below pass without checking anything.
  ASSERT_GT(options.size(), 10u) << help.output;
  for (const std::string& option : options)
    EXPECT_NE(rendered.output.find(option), std::string::npos) << option;
}

// Bash offers every long option of --help after "--".
TEST(BashCompletion, OffersEveryLongOptionOfHelp) {
  TempDir dir;
  const std::string program_dir = fs::path(TAGPRESS_PROGRAM).parent_path().string();
  // The script puts the program's folder on PATH, sources the completion and calls _tagpress as
  // bash would after "tagpress --" (word 1 being completed). It then prints COMPREPLY one entry
  // per line.
  const std::string script =
      dir.Write("complete.sh", "PATH=" + Quoted(program_dir) + ":$PATH\n" + "shopt -s extglob\nsource " +
                                   Quoted(kSource + "/packaging/tagpress.bash-completion") +
                                   R"(
COMP_WORDS=(tagpress --)
COMP_CWORD=1
_tagpress 2>/dev/null
printf '%s\n' "${COMPREPLY[@]}"
)");
  const Outcome offered = Shell("bash " + Quoted(script));
  ASSERT_EQ(offered.status, 0) << offered.output;
  const Outcome help = Shell(Quoted(TAGPRESS_PROGRAM) + " --help");
  int long_options = 0;
  for (const std::string& option : OptionsOfHelp(help.output)) {
    // Single-dash switches are skipped; only long options are counted and required.
    if (!option.starts_with("--")) continue;
    ++long_options;
    EXPECT_NE(offered.output.find(option), std::string::npos) << option << "\n" << offered.output;
  }
  EXPECT_GT(long_options, 10);
}

// The raster icons are drawn from the one drawing at their sizes.
TEST(Icons, EverySizeIsMadeFromTheDrawing) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::string png =
        TempDir::Read(kBuild + "/packaging/icons/" + std::to_string(size) + "/tagpress.png");
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type. Width then
    // sits at byte 16 and height at byte 20, so 24 bytes must be present.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto big_endian = [&](size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(big_endian(16), size);  // IHDR width
    EXPECT_EQ(big_endian(20), size);  // IHDR height
  }
}

TEST(CmakeInstall, PutsEveryFileBelowThePrefix) {
  TempDir dir;
  // The install goes into a temporary prefix, dir/usr, so the installed paths can be checked
  // without touching the system.
  const Outcome install = Shell("cmake --install " + Quoted(kBuild) + " --prefix " + Quoted(dir.File("usr")));
  ASSERT_EQ(install.status, 0) << install.output;
  ExpectInstalledFiles(dir.File("usr"));
}

// A folder anyone may enter, for the runs as an unprivileged user.
std::string OpenFolder(const TempDir& dir, const char* name, mode_t mode) {
  // The folder's mode is set after it is created, so the umask cannot narrow it.
  const std::string folder = dir.File(name);
  fs::create_directories(folder);
  ::chmod(folder.c_str(), mode);
  return folder;
}

// Gives dpkg an administrative folder of its own under root_, with empty status and available
// files. This lets --root install into the temporary tree.
class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(dir_.path().c_str(), 0755);
    root_ = OpenFolder(dir_, "root", 0755);
    for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
      fs::create_directories(fs::path(root_) / folder);
    dir_.Write("root/var/lib/dpkg/status", "");
    dir_.Write("root/var/lib/dpkg/available", "");
  }

  // dpkg on the throw-away root, never the machine's own.
  Outcome Dpkg(const std::string& arguments) {
    // When not run as root, fakeroot lets dpkg set owners without privileges.
    const std::string as_root = ::getuid() == 0 ? "" : "fakeroot ";
    // --force-depends is needed because the empty root holds none of the package's dependencies.
    return Shell(as_root + "dpkg --root=" + Quoted(root_) +
                 " --force-not-root --force-depends --force-bad-path " + arguments);
  }

  // Runs the installed program with a fresh user's environment; `user` is a
  // prefix such as setpriv's to run it as another user.
  Outcome Installed(const std::string& user, const std::string& arguments) {
    // TAGPRESS_HOME is removed and HOME and XDG_CONFIG_HOME point into home_, so the run sees a
    // new user. The offscreen platform lets it start without a display.
    return Shell(user + " env -u TAGPRESS_HOME HOME=" + Quoted(home_) +
                 " XDG_CONFIG_HOME=" + Quoted(home_ + "/.config") + " QT_QPA_PLATFORM=offscreen " +
                 Quoted(root_ + "/usr/bin/tagpress") + " " + arguments);
  }

  TempDir dir_;
  std::string root_;
  std::string home_;
};

TEST_F(DebianPackage, InstallsIntoAThrowAwayRootRunsAndRemovesCleanly) {
  const std::string packages = OpenFolder(dir_, "packages", 0755);
  const Outcome cpack =
      Shell("cpack --config " + Quoted(kBuild + "/CPackConfig.cmake") + " -B " + Quoted(packages));
  ASSERT_EQ(cpack.status, 0) << cpack.output;
  std::string deb;
  // If cpack made several .deb files, the last one listed is taken.
  for (const auto& entry : fs::directory_iterator(packages))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_NE(deb, "") << cpack.output;
  // rfind with position 0 is a prefix test: the file name must begin with tagpress_, the version
  // and an underscore.
  EXPECT_EQ(fs::path(deb).filename().string().rfind("tagpress_" TAGPRESS_VERSION "_", 0), 0u) << deb;

  // Depends from the linked libraries, fonts and the CUPS client by name.
  const Outcome fields = Shell("dpkg-deb --field " + Quoted(deb) + " Depends Recommends");
  ASSERT_EQ(fields.status, 0) << fields.output;
  for (const char* needed :
       {"libqt6widgets6", "libqt6printsupport6", "libc6", "fonts-arphic-uming", "fonts-ocr-b", "cups-client"})
    EXPECT_NE(fields.output.find(needed), std::string::npos) << needed << "\n" << fields.output;

  const Outcome lintian = Shell("lintian --allow-root " + Quoted(deb));
  // Only lines starting "E: ", lintian's errors, fail the test; warnings are allowed.
  EXPECT_EQ(std::regex_search(lintian.output, std::regex("(^|\n)E: ")), false) << lintian.output;

  const Outcome install = Dpkg("-i " + Quoted(deb));
  ASSERT_EQ(install.status, 0) << install.output;
  ExpectInstalledFiles(root_ + "/usr");
  const Outcome listed = Dpkg("-L tagpress");
  EXPECT_NE(listed.output.find("/usr/bin/tagpress\n"), std::string::npos) << listed.output;

  // Run from the installed files, as an unprivileged user and, when the test
  // is root, as root too: root may write below the prefix, and must not.
  const auto before = Snapshot(root_ + "/usr");
  // The empty prefix runs as the current user; as root, uid and gid 65534 with no groups give the
  // unprivileged run.
  std::vector<std::string> users = {""};
  if (::getuid() == 0) users.push_back("setpriv --reuid=65534 --regid=65534 --clear-groups");
  for (const std::string& user : users) {
    SCOPED_TRACE(user.empty() ? "this user" : user);
    TempDir run;
    ::chmod(run.path().c_str(), 0777);
    // home_ must be set before Installed is called, because Installed reads it.
    home_ = run.path().string();
    const Outcome version = Installed(user, "--version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, "tagpress " TAGPRESS_VERSION "\n");
    const Outcome help = Installed(user, "--help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("--output=FILE.pdf"), std::string::npos) << help.output;
    const std::string examples = root_ + "/usr/share/tagpress/examples/";
    const std::string pdf = run.File("example.pdf");
    const Outcome print =
        Installed(user, Quoted(examples + "data.csv") + " " + Quoted(examples + "template.bcf") +
                            " -p -h --output=" + Quoted(pdf));
    EXPECT_EQ(print.status, 0) << print.output;
    EXPECT_EQ(TempDir::Read(pdf).substr(0, 5), "%PDF-");
    // The default template lands under XDG_CONFIG_HOME, so the program writes into the user's home
    // and not into its prefix.
    EXPECT_TRUE(fs::is_regular_file(run.File(".config/tagpress/Default.bct")));
  }
  // The prefix is compared after all runs, so a write by any of the users changes a size or a time
  // and fails here.
  EXPECT_EQ(Snapshot(root_ + "/usr"), before);

  const Outcome remove = Dpkg("-r tagpress");
  ASSERT_EQ(remove.status, 0) << remove.output;
  // After removal no entry is left below usr; a usr folder that no longer exists also gives the
  // empty map.
  EXPECT_EQ(Snapshot(root_ + "/usr"), (std::map<std::string, std::string>{}));
}

}  // namespace
}  // namespace tagpress
