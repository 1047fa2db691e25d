// ringshift-resgen: the build's resource generator.
//
//   ringshift-resgen table --output <file.cpp> [--depfile <file.d>] [--manifest <file>] [--version <file>]
//       writes the resource table of a module: every resource the manifest lists, plus the version
//       resource built from the version description; the depfile names every file read.
//   ringshift-resgen version --description <file> --output <file.bin>
//       writes the binary version resource alone.
//
// Outputs are rewritten only when their content changes, so an unchanged table is not recompiled.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "manifest.h"
#include "table_source.h"
#include "version_block.h"
#include "version_description.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteIfChanged(const fs::path& file, const std::string& content) {
  std::error_code ignored;
  if (fs::exists(file, ignored)) {
    std::ifstream in(file, std::ios::binary);
    const std::string old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (old == content) return;
  }
  // create_directories throws on failure, which ends the run through main's handler.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out.flush()) throw std::runtime_error(temporary.string() + ": cannot write");
  }
  fs::rename(temporary, file);
}

std::string DepfilePath(const fs::path& path) {
  std::string out;
  for (char c : fs::absolute(path).lexically_normal().string()) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// Options of the form "--name value" into a map; throws on an unknown or incomplete option.
std::map<std::string, std::string> Options(int argc, char** argv, const std::vector<std::string>& known) {
  std::map<std::string, std::string> options;
  // Starts at 2 because argv[1] is the mode; options come in name/value pairs, and a repeated
  // option keeps its last value.
  for (int i = 2; i < argc; i += 2) {
    const std::string name = argv[i];
    bool isKnown = false;
    for (const auto& candidate : known) isKnown = isKnown || name == "--" + candidate;
    if (!isKnown || i + 1 >= argc) throw std::runtime_error("unknown or incomplete option \"" + name + "\"");
    options[name.substr(2)] = argv[i + 1];
  }
  return options;
}

std::string Required(const std::map<std::string, std::string>& options, const std::string& name) {
  const auto found = options.find(name);
  if (found == options.end()) throw std::runtime_error("missing option --" + name);
  return found->second;
}

std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void Table(const std::map<std::string, std::string>& options) {
  const fs::path output = Required(options, "output");
  std::vector<fs::path> inputs;
  std::vector<resgen::EmbeddedResource> resources;
  std::string generatedFrom;
  // Inputs are collected in read order for the depfile: the manifest, each file it lists, then the
  // version description. An entry file that cannot be read throws before anything is written.
  if (const auto manifest = options.find("manifest"); manifest != options.end()) {
    inputs.push_back(manifest->second);
    generatedFrom = fs::path(manifest->second).filename().string();
    for (const auto& entry : resgen::ReadManifest(manifest->second)) {
      const std::string bytes = ReadFile(entry.file);
      inputs.push_back(entry.file);
      resources.push_back(
          {entry.type, entry.id, entry.language, {bytes.begin(), bytes.end()}, entry.file.filename().string()});
    }
  }
  if (const auto version = options.find("version"); version != options.end()) {
    inputs.push_back(version->second);
    const auto description = resgen::ReadVersionDescription(version->second);
    // Type 16 is RT_VERSION. A manifest entry with the description's id, whatever its language,
    // would give the table a second version resource.
    for (const auto& resource : resources)
      if (resource.type == 16 && resource.id == description.id)
        throw std::runtime_error("the manifest already holds version resource " + std::to_string(description.id));
    resources.push_back({16, description.id, resgen::ResourceLanguage(description),
                         resgen::BuildVersionBlock(description), fs::path(version->second).filename().string()});
    // Names both sources for the generated comment, e.g. "res.txt and version.txt".
    generatedFrom += (generatedFrom.empty() ? "" : " and ") + fs::path(version->second).filename().string();
  }
  // With neither option there is nothing to generate, so no output is written.
  if (inputs.empty()) throw std::runtime_error("table needs --manifest or --version");
  WriteIfChanged(output, resgen::TableSource(resources, generatedFrom));
  // The depfile is written after the output, as one rule with the output as target and every input
  // read as a prerequisite.
  if (const auto depfile = options.find("depfile"); depfile != options.end()) {
    std::string rule = DepfilePath(output) + ":";
    for (const auto& input : inputs) rule += " " + DepfilePath(input);
    WriteIfChanged(depfile->second, rule + "\n");
  }
}

void Version(const std::map<std::string, std::string>& options) {
  const auto description = resgen::ReadVersionDescription(Required(options, "description"));
  // Writes the bare binary block, with no table around it.
  WriteIfChanged(Required(options, "output"), AsString(resgen::BuildVersionBlock(description)));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // A missing mode reads as "" and falls through to the usage error.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "table") {
      Table(Options(argc, argv, {"output", "depfile", "manifest", "version"}));
    } else if (mode == "version") {
      Version(Options(argc, argv, {"description", "output"}));
    } else {
      throw std::runtime_error("usage: ringshift-resgen table|version [options]");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ringshift-resgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
