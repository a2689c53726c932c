/*
 * Turns each entry of the driver table into a function of its own that notes its name and
 * arguments, then picks an answer by return type. makeTable() hands every entry to the Recorder of
 * its signature, whose slot keeps the name for the calls to come. The notes are shared by the
 * whole process and grow until forget() or table() empties them.
 */
#include "tests/fixed_function/recording_driver.h"

#include <algorithm>
#include <array>
#include <deque>
#include <type_traits>
#include <utility>

namespace recording_driver {

namespace {

std::vector<Call> notes;
std::deque<GLenum> driverErrors;
GLuint nextName = 1;

// Numbers lose their fraction and pointers leave no entry, so glBufferSubData(target, offset,
// size, data) is noted as three values. An out-pointer gets one value only, however many the
// caller asked for.
template <typename T>
void noteArgument(std::vector<long long>& arguments, T value) {
    if constexpr (std::is_arithmetic_v<T>) {
        arguments.push_back(static_cast<long long>(value));
        if (static_cast<long long>(value) == rejectedValue) driverErrors.push_back(GL_INVALID_ENUM);
    } else if constexpr (std::is_same_v<T, GLint*> || std::is_same_v<T, GLuint*>) {
        // Out-parameters: new object names, and a yes (compile and link
        // status, framebuffer completeness) to every question.
        if (value) *value = static_cast<std::remove_pointer_t<T>>(nextName++);
    }
}

template <typename Result>
Result answer(const std::string& name) {
    if constexpr (std::is_same_v<Result, void>) {
        return;
    } else if constexpr (std::is_same_v<Result, GLenum>) {
        if (name == "glGetError") {
            if (driverErrors.empty()) return es3::NO_PENDING_ERROR;
            const GLenum error = driverErrors.front();
            driverErrors.pop_front();
            return error;
        }
        return name == "glCheckFramebufferStatus" ? es3::FRAMEBUFFER_COMPLETE : 0;
    } else if constexpr (std::is_same_v<Result, GLuint>) {
        return nextName++;
    } else {
        return Result();
    }
}

// Each entry point of one signature takes the next free slot of that
// signature; the slot knows the entry's name.
constexpr std::size_t slots = 48;

template <typename Function>
struct Recorder;

template <typename Result, typename... Arguments>
struct Recorder<Result(APIENTRY*)(Arguments...)> {
    using Pointer = Result(APIENTRY*)(Arguments...);
    static inline std::array<std::string, slots> names;
    static inline std::size_t used = 0;

    // A plain function pointer carries no data, so the slot number is compiled into each instance
    // to tell it which name to note.
    template <std::size_t Slot>
    static Result APIENTRY recorded(Arguments... arguments) {
        Call call{names[Slot], {}};
        (noteArgument(call.arguments, arguments), ...);
        notes.push_back(call);
        return answer<Result>(names[Slot]);
    }

    template <std::size_t... Slot>
    static Pointer pointerFor(std::size_t slot, std::index_sequence<Slot...>) {
        static const Pointer pointers[] = {&recorded<Slot>...};
        return pointers[slot];
    }

    static Pointer take(const char* name) {
        if (used == slots) return nullptr;
        names[used] = name;
        return pointerFor(used++, std::make_index_sequence<slots>());
    }
};

es3::DriverEntryPoints makeTable() {
    es3::DriverEntryPoints entries;
    es3::forEachEntryPoint(
        entries, [](const char* name, auto& entry) { entry = Recorder<std::decay_t<decltype(entry)>>::take(name); });
    return entries;
}

}  // namespace

const es3::DriverEntryPoints& table() {
    // Built once, because each build takes fresh slots: with ten entries of one signature, a fifth
    // build would need 50 of the 48 and get null pointers.
    static const es3::DriverEntryPoints entries = makeTable();
    forget();
    return entries;
}

const std::vector<Call>& calls() { return notes; }

void forget() {
    // nextName runs on, so object names written after a loss differ from those before it.
    notes.clear();
    driverErrors.clear();
}

bool called(const std::string& name) {
    return std::any_of(notes.begin(), notes.end(), [&](const Call& call) { return call.name == name; });
}

std::size_t errorsLeft() { return driverErrors.size(); }

}  // namespace recording_driver
