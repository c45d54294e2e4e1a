// console/ConsoleToken.h — one piece of a typed command line.
//
// A token is a text (a word or a quoted string), a bracketed sub-command ("[...]" or "{...}",
// run before the line that holds it), or a parenthesised group of tokens.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Tarq::GMConsole {

// The text of a bracketed sub-command, without its brackets.
struct ConsoleCommandWrapper {
    std::string command;
    friend bool operator==(const ConsoleCommandWrapper&, const ConsoleCommandWrapper&) = default;
};

struct Token;
using TokenList = std::vector<Token>;

struct Token {
    std::variant<std::string, ConsoleCommandWrapper, TokenList> value;

    Token() = default;
    Token(std::string text) : value(std::move(text)) {}
    Token(const char* text) : value(std::string(text)) {}
    Token(ConsoleCommandWrapper wrapper) : value(std::move(wrapper)) {}
    Token(TokenList group) : value(std::move(group)) {}

    const std::string* text() const { return std::get_if<std::string>(&value); }
    const ConsoleCommandWrapper* wrapper() const { return std::get_if<ConsoleCommandWrapper>(&value); }
    const TokenList* group() const { return std::get_if<TokenList>(&value); }

    friend bool operator==(const Token& a, const Token& b) { return a.value == b.value; }
};

// How a token reads in messages: a text as itself, a group as "(" + its tokens separated by a blank
// + ")", a sub-command in the square brackets it came in.
std::string TokenText(const Token& token);

}  // namespace Tarq::GMConsole
