#include "services/desktop_setup_files.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace dayvane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEnvProgram = "/usr/bin/env";

bool validUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A path a line of these files can hold as it stands.
std::optional<std::string> writablePath(const fs::path& path) {
  const std::string text = path.string();
  if (!path.is_absolute() || !validUtf8(text)) return std::nullopt;
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return std::nullopt;
  return text;
}

// A desktop entry's Exec: one argument in double quotes, with the four characters the quotes
// reserve escaped, "%" doubled (field codes), and then the backslashes of all that escaped
// again, as every string value's are.
std::string desktopExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (const char c : quoted) {
    if (c == '\\') value += '\\';
    if (c == '%') value += '%';
    value += c;
  }
  return value;
}

// GIO, which most desktops start their autostart entries with, looks for the program named by
// Exec's first word before it undoes the doubled "%": a program whose path holds a "%" would
// never be found. Such a path is handed to env, which GIO finds, and which gets the path
// whole once the field codes are undone.
std::string desktopExec(const std::string& path) {
  const std::string argument = desktopExecArgument(path);
  return path.find('%') == std::string::npos ? argument : std::string(kEnvProgram) + ' ' + argument;
}

// A string value as the key file holds it, with its escapes undone: "\s", "\n", "\t", "\r", "\\".
std::string unescapedString(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return text;
}

// The first word of an Exec value, as GIO takes it to find the program: quotes and the escapes
// inside double quotes undone, the field codes not yet.
std::string execProgram(const std::string& exec) {
  std::string word;
  std::size_t i = 0;
  while (i < exec.size() && exec[i] == ' ') ++i;
  for (; i < exec.size() && exec[i] != ' '; ++i) {
    if (exec[i] == '"') {
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
          ++i;
        word += exec[i];
      }
    } else if (exec[i] == '\'') {
      for (++i; i < exec.size() && exec[i] != '\''; ++i) word += exec[i];
    } else {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      word += exec[i];
    }
  }
  return word;
}

// A plain string value (TryExec): backslashes escaped; leading blanks would be dropped.
std::string desktopString(const std::string& text) {
  std::string value;
  for (const char c : text) {
    if (c == '\\') value += '\\';
    value += c;
  }
  if (!value.empty() && value.front() == ' ') value.replace(0, 1, "\\s");
  return value;
}

// systemd's specifiers start with "%" in every setting.
std::string withoutSpecifiers(const std::string& text) {
  std::string value;
  for (const char c : text) {
    if (c == '%') value += '%';
    value += c;
  }
  return value;
}

// systemd refuses to run a program whose name holds a quote or a backslash.
bool systemdRunsProgramNamed(const std::string& path) {
  return path.find_first_of("\"'\\") == std::string::npos;
}

// ExecStart's first word, the program, in double quotes for the blanks (systemd expands no
// variables in the program's own name).
std::string systemdExecArgument(const std::string& path) { return '"' + withoutSpecifiers(path) + '"'; }

}  // namespace

fs::path autostartEntryFile(const fs::path& configHome) {
  return configHome / "autostart" / (std::string(kDesktopFileId) + ".desktop");
}

fs::path userUnitFolder(const fs::path& configHome) { return configHome / "systemd" / "user"; }

std::optional<std::string> autostartEntry(const fs::path& program) {
  const std::optional<std::string> path = writablePath(program);
  if (!path) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Dayvane\n"
         "Comment=Show the birthdays, anniversaries and renewals coming up at login\n"
         "Exec=" + desktopExec(*path) + "\n"
         "TryExec=" + desktopString(*path) + "\n"
         "Icon=" + kDesktopFileId + "\n"
         "Terminal=false\n"
         "StartupWMClass=dayvane\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::optional<std::string> dailyReminderService(const fs::path& program, const fs::path& settingsFolder) {
  const std::optional<std::string> path = writablePath(program);
  const std::optional<std::string> folder = writablePath(settingsFolder);
  // systemd drops blanks at either end of a setting, which would change the folder.
  if (!path || !folder || !systemdRunsProgramNamed(*path) || folder->back() == ' ') return std::nullopt;
  return "[Unit]\n"
         "Description=Dayvane: the day's reminders as a desktop notification\n"
         "Documentation=man:dayvane(1)\n"
         "# Once the program is removed, the timer's runs are skipped instead of failing each day.\n"
         "ConditionFileIsExecutable=" + withoutSpecifiers(*path) + "\n"
         "\n"
         "[Service]\n"
         "Type=oneshot\n"
         "WorkingDirectory=" + withoutSpecifiers(*folder) + "\n"
         "# The online calendar first, when one is set up; its failure (no network) does not keep\n"
         "# the notification from showing.\n"
         "ExecStart=-" + systemdExecArgument(*path) + " --publish\n"
         "ExecStart=" + systemdExecArgument(*path) + " --notify\n";
}

std::string dailyReminderTimer() {
  return "[Unit]\n"
         "Description=Dayvane's daily reminder\n"
         "Documentation=man:dayvane(1)\n"
         "\n"
         "[Timer]\n"
         "# Every day at 09:00; a time missed while the machine was off or asleep is caught up\n"
         "# as soon as it is awake again.\n"
         "OnCalendar=*-*-* 09:00:00\n"
         "Persistent=true\n"
         "\n"
         "[Install]\n"
         "WantedBy=timers.target\n";
}

bool isProgram(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 && !fs::is_directory(name);
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && isProgram(folder + '/' + name)) return true;
  return false;
}

bool autostartEntryStartsProgram(const std::string& entry, const std::function<bool(const std::string&)>& runnable) {
  std::istringstream lines(entry);
  std::string line;
  bool inMainGroup = false;
  std::optional<std::string> exec, tryExec;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('[')) {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inMainGroup || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) return false;
    if (key == "Exec") exec = unescapedString(value);
    if (key == "TryExec") tryExec = unescapedString(value);
  }
  // As GIO loads the entry: without the program of its Exec, or of its TryExec, it starts nothing.
  if (!exec || !runnable(execProgram(*exec))) return false;
  return !tryExec || tryExec->empty() || runnable(*tryExec);
}

}  // namespace dayvane
