#pragma once
// Standard output and standard error as the program writes them: buffered (a long list of problems costs
// a few system calls, not one per line), and keeping the first failure with the system's reason, so
// that an output that could not be written (a full device, a closed descriptor) is never taken for done.

#include <ostream>
#include <streambuf>

#include "cli/orden.h"

namespace quizena {

class flujo_descriptor : public std::streambuf {
public:
    explicit flujo_descriptor(int descriptor) : descriptor_(descriptor) {
        setp(bufer_, bufer_ + sizeof bufer_);
    }
    flujo_descriptor(const flujo_descriptor&) = delete;
    flujo_descriptor& operator=(const flujo_descriptor&) = delete;
    ~flujo_descriptor() override { vaciar(); }

    // The system's error number of the first write that failed; 0 while every write has succeeded.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override { return vaciar() ? 0 : -1; }
    std::streamsize xsputn(const char* bytes, std::streamsize cuantos) override;

private:
    bool vaciar();
    bool escribir(const char* desde, const char* hasta);  // false once a write has failed

    int descriptor_;
    int error_ = 0;
    char bufer_[16384];
};

// Standard input, output and error that were closed when the program started are opened on /dev/null the
// wrong way round: using them then fails (EBADF) as it would have, and no file the program opens later can
// take their number and receive what was meant for them.
void ocupar_descriptores_estandar();

// Ends a run: flushes standard output and, when it could not be written, says why on `err` and gives exit
// status 2 instead of `estado`.
int concluir(int estado, flujo_descriptor& salida, std::ostream& out, std::ostream& err);

}  // namespace quizena
