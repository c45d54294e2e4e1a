#include "console/ConsoleCommands.h"

#include <algorithm>
#include <optional>

#include "console/ConsoleText.h"
#include "console/ConsoleTypeConversion.h"
#include "engine/Debug.h"

namespace Tarq::GMConsole {
namespace {

constexpr char kQuote = '"';

// Method names skipped at registration: they belong to every object, not to a provider.
bool IsObjectMethod(std::string_view name) {
    return name == "ToString" || name == "Equals" || name == "GetHashCode" || name == "GetType";
}

// Names ordered as people read them: letters compared without case first, then lower case before
// upper case, then the shorter first.
int CompareNames(std::string_view a, std::string_view b) {
    const std::string la = text::ToLower(a), lb = text::ToLower(b);
    if (la != lb) return la < lb ? -1 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;  // 'a' (97) sorts before 'A' (65)
    return 0;
}

std::string Line(char c, int count) { return std::string(static_cast<std::size_t>(count), c) + "\n"; }

struct Candidate {
    const MethodInfo* method;
    ProviderRef registered;
};

std::optional<std::string> RunFirstMatch(const std::vector<Candidate>& candidates, const TokenList& tokens, ProviderRef instance) {
    for (const Candidate& c : candidates) {
        std::vector<std::any> values;
        if (CommandRegistry::ParametersMatch(c.method->parameters, tokens, values))
            return CommandRegistry::ExecuteCmd(c.registered, *c.method, instance, values);
    }
    return std::nullopt;
}

}  // namespace

// ---- Tokens ----------------------------------------------------------------------------------

std::string TokenText(const Token& token) {
    if (const std::string* word = token.text()) return *word;
    if (const ConsoleCommandWrapper* wrapper = token.wrapper()) return "[" + wrapper->command + "]";
    std::string out = "(";
    const TokenList& group = *token.group();
    for (std::size_t i = 0; i < group.size(); ++i) out += (i ? " " : "") + TokenText(group[i]);
    return out + ")";
}

Token ParseCommandParameter(std::string& line) {
    // A quoted text ends at the first quote that no backslash escapes.
    if (line.front() == kQuote) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == kQuote && line[i - 1] != '\\') {
                Token token(text::ReplaceAll(std::string_view(line).substr(1, i - 1), "\\\"", "\""));
                line.erase(0, i + 1);
                return token;
            }
        }
    }
    // A sub-command counts its own kind of bracket only.
    if (line.front() == '[' || line.front() == '{') {
        const char open = line.front();
        const char close = open == '[' ? ']' : '}';
        int depth = 1;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == close && --depth == 0) {
                Token token(ConsoleCommandWrapper{std::string(text::Trim(std::string_view(line).substr(1, i - 1)))});
                line.erase(0, i + 1);
                return token;
            }
            if (line[i] == open) ++depth;
        }
    }
    // Groups do not nest: the first closing parenthesis ends one.
    if (line.front() == '(') {
        if (const std::size_t close = line.find(')'); close != std::string::npos) {
            Token token(SplitParams(std::string_view(line).substr(1, close - 1)));
            line.erase(0, close + 1);
            return token;
        }
    }
    const std::size_t blank = line.find(' ');
    Token token(line.substr(0, blank));
    line.erase(0, blank == std::string::npos ? line.size() : blank);
    return token;
}

TokenList SplitParams(std::string_view input) {
    TokenList tokens;
    std::string rest(text::Trim(input));
    while (!rest.empty()) {
        tokens.push_back(ParseCommandParameter(rest));
        rest = std::string(text::Trim(rest));
    }
    return tokens;
}

// ---- Overloads -------------------------------------------------------------------------------

std::string CmdMethodInfo::declaration() const {
    const MethodInfo& m = *methodInfo;
    if (m.parameters.empty()) return m.name + "()";
    std::string out = m.name + " (";
    for (std::size_t i = 0; i < m.parameters.size(); ++i)
        out += (i ? ", " : "") + m.parameters[i].type.Name() + " " + m.parameters[i].name;
    return out + ")";
}

// ---- Registration ----------------------------------------------------------------------------

void CommandRegistry::RegisterType(const ConsoleType& type) {
    if (std::find(knownTypes_.begin(), knownTypes_.end(), &type) == knownTypes_.end()) knownTypes_.push_back(&type);
}

void CommandRegistry::AddCommandProvider(ProviderRef instance, const ConsoleType* type) {
    const ConsoleType* searched = instance ? instance.type : type;
    if (searched == nullptr) return;
    RegisterType(*searched);

    std::vector<std::string> unconvertible;
    for (const MethodInfo& m : searched->methods) {
        if (!m.isPublic || IsObjectMethod(m.name)) continue;
        if (!instance && !m.isStatic) continue;
        for (const ParameterInfo& p : m.parameters)
            if (!ConsoleTypeConversion::CanConvertTo(p.type)) unconvertible.push_back(m.name);
        consoleMethods_[text::ToLower(m.name)].push_back({instance, &m});
    }
    if (!unconvertible.empty()) {
        std::string warning = "WARNING!\n\nThe following console methods contain parameters with no supported conversion:\n\n";
        for (const std::string& name : unconvertible) warning += name + "\n";
        registrationWarning_ = warning;
        engine::Debug::LogWarning(warning);
    }
}

// ---- Lookup and help -------------------------------------------------------------------------

const CommandRegistry::Overloads* CommandRegistry::GetCommand(std::string_view cmd) const {
    const auto it = consoleMethods_.find(text::ToLower(cmd));
    return it == consoleMethods_.end() ? nullptr : &it->second;
}

std::vector<const CommandRegistry::Overloads*> CommandRegistry::GetAllCommands() const {
    std::vector<const Overloads*> all;
    for (const auto& [name, overloads] : consoleMethods_) all.push_back(&overloads);
    std::stable_sort(all.begin(), all.end(), [](const Overloads* a, const Overloads* b) {
        if (a->empty() || b->empty()) return false;
        return CompareNames(a->front().methodInfo->name, b->front().methodInfo->name) < 0;
    });
    return all;
}

std::string CommandRegistry::GetAllCommandHelps() const {
    std::string out = Line('-', 23);
    bool first = true;
    for (const Overloads* overloads : GetAllCommands()) {
        for (const CmdMethodInfo& m : *overloads) {
            if (!first) out += "\n";
            first = false;
            out += "> " + m.declaration() + "\n";
            out += "> " + m.briefDescription() + "\n";
        }
    }
    return out + Line('-', 22);
}

std::string CommandRegistry::GetCommandHelp(std::string_view cmd) const {
    const Overloads* overloads = GetCommand(cmd);
    if (overloads == nullptr) return "Command \"" + std::string(cmd) + "\" not found.";
    std::string out = Line('-', 89);
    bool first = true;
    for (const CmdMethodInfo& m : *overloads) {
        if (!first) out += "\n";
        first = false;
        out += "> " + m.declaration() + "\n";
        out += "> " + m.briefDescription() + "\n";
        if (const std::string detail = m.detailDescription(); !detail.empty()) out += "> " + detail + "\n";
    }
    return out + Line('-', 89);
}

std::vector<const MethodInfo*> CommandRegistry::FindStaticMethods(std::string_view className, std::string_view methodName) const {
    std::vector<const MethodInfo*> found;
    for (const ConsoleType* type : knownTypes_) {
        if (!text::EqualsIgnoreCase(type->name, className)) continue;
        for (const MethodInfo& m : type->methods)
            if (m.isStatic && text::EqualsIgnoreCase(m.name, methodName)) found.push_back(&m);
        break;  // only the first type of that name
    }
    return found;
}

// ---- Running a line --------------------------------------------------------------------------

bool CommandRegistry::ParametersMatch(const std::vector<ParameterInfo>& parameters, const TokenList& tokens,
                                      std::vector<std::any>& values) {
    std::vector<std::any> out;
    std::size_t index = 1;
    for (const ParameterInfo& p : parameters) {
        std::any value;
        if (!ConsoleTypeConversion::ConvertToType(tokens, index, p.type, value)) return false;
        out.push_back(std::move(value));
    }
    if (index < tokens.size()) return false;  // tokens left over
    values = std::move(out);
    return true;
}

std::string CommandRegistry::ExecuteCmd(ProviderRef registered, const MethodInfo& method, ProviderRef instance,
                                        std::vector<std::any>& values) {
    void* target = nullptr;
    if (!method.isStatic) {
        if (instance) {
            if (instance.type == nullptr || instance.type->cppType != method.declaringType)
                throw std::invalid_argument("Object does not match target type.");
            target = instance.object;
        } else {
            target = registered.object;
        }
        if (target == nullptr) throw std::invalid_argument("Non-static method requires a target.");
    }
    std::optional<std::string> result = method.invoke(target, values);
    return result ? *result : std::string();
}

std::string CommandRegistry::Execute(std::string_view command, ProviderRef instance) {
    return ExecuteAt(command, instance, 0);
}

std::string CommandRegistry::ExecuteAt(std::string_view command, ProviderRef instance, int depth) {
    // Checked before the line is split: each level copies and scans what it holds, and runs on
    // the stack.
    if (depth > kMaxSubCommandDepth)
        throw ConsoleCommandException("Sub-commands nest deeper than " + std::to_string(kMaxSubCommandDepth) +
                                      " levels");
    TokenList tokens = SplitParams(command);
    if (tokens.empty()) return {};

    for (Token& token : tokens)
        if (const ConsoleCommandWrapper* wrapper = token.wrapper())
            token = Token(ExecuteAt(wrapper->command, instance, depth + 1));

    const std::string* name = tokens.front().text();
    if (name == nullptr) throw ConsoleCommandException("Unknown command \"" + TokenText(tokens.front()) + "\"");

    std::vector<Candidate> candidates;
    const std::string lower = text::ToLower(*name);
    if (const auto it = consoleMethods_.find(lower); it != consoleMethods_.end()) {
        for (const CmdMethodInfo& m : it->second) candidates.push_back({m.methodInfo, m.instance});
    } else if (std::count(lower.begin(), lower.end(), '.') == 1) {
        const std::size_t dot = lower.find('.');
        for (const MethodInfo* m : FindStaticMethods(std::string_view(lower).substr(0, dot), std::string_view(lower).substr(dot + 1)))
            candidates.push_back({m, {}});
    }
    if (candidates.empty()) throw ConsoleCommandException("Unknown command \"" + *name + "\"");

    if (std::optional<std::string> result = RunFirstMatch(candidates, tokens, instance)) return *result;

    // "cmd (1 2) 3" may mean "cmd 1 2": the group's tokens become the arguments.
    if (tokens.size() > 1) {
        if (const TokenList* group = tokens[1].group()) {
            TokenList retry{tokens.front()};
            retry.insert(retry.end(), group->begin(), group->end());
            if (std::optional<std::string> result = RunFirstMatch(candidates, retry, instance)) return *result;
        }
    }

    std::string arguments;
    for (std::size_t i = 1; i < tokens.size(); ++i) arguments += (i > 1 ? " " : "") + TokenText(tokens[i]);
    throw ConsoleCommandException("Could not find matching parameter list for command \"" + *name + "\" with parameters [" +
                                  arguments + "].");
}

std::string CommandRegistry::ExecuteCommand(std::string_view cmd, ProviderRef instance) {
    try {
        return Execute(cmd, instance);
    } catch (const ConsoleCommandException& e) {
        return std::string("ERROR: ") + e.what();
    }
}

CommandRegistry& ConsoleCommands::Registry() {
    static CommandRegistry registry;
    return registry;
}

}  // namespace Tarq::GMConsole
