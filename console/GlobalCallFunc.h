// console/GlobalCallFunc.h — test buttons that message a TestFunction by method name.
//
//   Test1  logs, as an error, how many public methods TestFunction has (4)
//   Test2  sends "Test1" to testFunc
//   Test3  sends "Test2" with the text "abcd" to testFunc
// A message runs the first public method of that name whose parameters take the arguments; with
// none (or no testFunc) the log says the message had no receiver.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "console/TestFunction.h"
#include "core/SingletonMono.h"
#include "engine/Weak.h"

class GlobalCallFunc : public SingletonMono<GlobalCallFunc> {
public:
    engine::Weak<TestFunction> testFunc;

    void Test1();
    void Test2();
    void Test3();

    // Runs `method` on `target` with arguments of the method's parameter types; false (and a log
    // line) when nothing takes the message.
    static bool SendMessage(TestFunction* target, const std::string& method, std::vector<std::any> args);
};
