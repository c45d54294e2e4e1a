// console/ConsoleCommands.h — the developer console's command registry, parser and help.
//
//     ConsoleCommands::AddCommandProvider(ProviderRef::Of(*provider), nullptr);
//     std::string out = ConsoleCommands::ExecuteCommand("quality 2");   // "Quality now set to: ..."
//
// A command is a method of a registered provider, found by its name in lower case (so HELP and
// help are the same command); same-named methods are overloads tried in registration order. A
// line is split into tokens:
//   "quoted text"        one text; \" inside stands for a double quote
//   [sub command] {...}  run first; its result text takes its place (nesting of the same kind
//                        counts, the other kind does not)
//   (a b c)              a group: one array argument, a Vector2 "(x y)", or, when nothing matches,
//                        the line is tried again as the command followed by the group's tokens
//   word                 up to the next blank
// An unterminated quote, bracket or parenthesis is an ordinary word. A first word that names no
// command but has exactly one dot ("Type.Method") runs a static method of a known type.
//
// Console failures (unknown command, no matching overload) throw ConsoleCommandException from
// Execute; ExecuteCommand turns them into text starting with "ERROR: ". Anything a command's own
// method throws passes through both to the caller.
//
// CommandRegistry holds everything and is what tests build on their own; ConsoleCommands is the
// one process-wide registry the console window uses (created empty on first use, never cleared).
// Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleToken.h"
#include "console/ConsoleType.h"

namespace Tarq::GMConsole {

class ConsoleCommandException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One overload of a command: the method and the provider it was registered with (none for a
// registration by type).
struct CmdMethodInfo {
    ProviderRef instance;
    const MethodInfo* methodInfo = nullptr;

    // "Help()", "Quality (Int32 level)", "Echo (String a, Int32[] b)".
    std::string declaration() const;
    std::string briefDescription() const { return methodInfo->texts.description; }
    std::string detailDescription() const { return methodInfo->texts.detail; }
};

// The tokenizer.
TokenList SplitParams(std::string_view text);
// Takes one token off the front of `text` (which starts with no white space and is not empty).
Token ParseCommandParameter(std::string& text);

class CommandRegistry {
public:
    using Overloads = std::vector<CmdMethodInfo>;

    // With an instance: the public instance and static methods of its type. Without: the public
    // static methods of `type` (none when `type` is null). Both make the type known for the dotted
    // form. Methods with parameters the console cannot convert are registered all the same and
    // reported in one warning (registrationWarning(), also logged).
    void AddCommandProvider(ProviderRef instance, const ConsoleType* type);
    // Makes a type's static methods reachable as "Type.Method" without registering commands.
    void RegisterType(const ConsoleType& type);

    const Overloads* GetCommand(std::string_view cmd) const;
    // Every command's overloads, sorted by method name (letter case second).
    std::vector<const Overloads*> GetAllCommands() const;
    std::string GetAllCommandHelps() const;
    std::string GetCommandHelp(std::string_view cmd) const;

    // Sub-commands may nest this deep; a deeper line fails as a whole with the console's error.
    static constexpr int kMaxSubCommandDepth = 32;

    std::string Execute(std::string_view command, ProviderRef instance = {});
    std::string ExecuteCommand(std::string_view cmd, ProviderRef instance = {});

    // The first known type named `className` (any case) and its static methods, public or not,
    // named `methodName` (any case).
    std::vector<const MethodInfo*> FindStaticMethods(std::string_view className, std::string_view methodName) const;
    // Converts tokens 1.. to the method's parameters; fails on a parameter that does not convert
    // and on tokens left over.
    static bool ParametersMatch(const std::vector<ParameterInfo>& parameters, const TokenList& tokens,
                                std::vector<std::any>& values);
    // Runs the method on `instance` when given, else on the registered one; the result's text, or
    // empty for a method that returns nothing.
    static std::string ExecuteCmd(ProviderRef registered, const MethodInfo& method, ProviderRef instance,
                                  std::vector<std::any>& values);

    const std::map<std::string, Overloads>& consoleMethods() const { return consoleMethods_; }
    const std::string& registrationWarning() const { return registrationWarning_; }

private:
    std::string ExecuteAt(std::string_view command, ProviderRef instance, int depth);

    std::map<std::string, Overloads> consoleMethods_;
    std::vector<const ConsoleType*> knownTypes_;
    std::string registrationWarning_;
};

// The process-wide registry.
class ConsoleCommands {
public:
    static CommandRegistry& Registry();

    static void AddCommandProvider(ProviderRef instance, const ConsoleType* type) { Registry().AddCommandProvider(instance, type); }
    static const CommandRegistry::Overloads* GetCommand(std::string_view cmd) { return Registry().GetCommand(cmd); }
    static std::vector<const CommandRegistry::Overloads*> GetAllCommands() { return Registry().GetAllCommands(); }
    static std::string GetAllCommandHelps() { return Registry().GetAllCommandHelps(); }
    static std::string GetCommandHelp(std::string_view cmd) { return Registry().GetCommandHelp(cmd); }
    static std::string Execute(std::string_view command, ProviderRef instance = {}) { return Registry().Execute(command, instance); }
    static std::string ExecuteCommand(std::string_view cmd, ProviderRef instance) { return Registry().ExecuteCommand(cmd, instance); }
    static std::string ExecuteCommand(std::string_view cmd) { return Registry().ExecuteCommand(cmd, {}); }
};

}  // namespace Tarq::GMConsole
