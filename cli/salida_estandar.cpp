#include "cli/salida_estandar.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quizena {

flujo_descriptor::int_type flujo_descriptor::overflow(int_type c) {
    if (!vaciar()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// A block as large as the buffer goes out as it is, after what the buffer holds: copied through the
// buffer, a long listing would be copied once more for nothing.
std::streamsize flujo_descriptor::xsputn(const char* bytes, std::streamsize cuantos) {
    if (cuantos < static_cast<std::streamsize>(sizeof bufer_)) return std::streambuf::xsputn(bytes, cuantos);
    return vaciar() && escribir(bytes, bytes + cuantos) ? cuantos : 0;
}

bool flujo_descriptor::vaciar() {
    const bool escrito = escribir(pbase(), pptr());
    setp(bufer_, bufer_ + sizeof bufer_);
    return escrito;
}

bool flujo_descriptor::escribir(const char* desde, const char* hasta) {
    while (error_ == 0 && desde < hasta) {
        const ssize_t escritos = ::write(descriptor_, desde, static_cast<std::size_t>(hasta - desde));
        if (escritos >= 0)
            desde += escritos;
        else if (errno != EINTR)
            error_ = errno;
    }
    // After a failure the rest is dropped: the run is reported as failed and nothing else can be said.
    return error_ == 0;
}

void ocupar_descriptores_estandar() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int abierto = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (abierto >= 0 && abierto != descriptor) {
            ::dup2(abierto, descriptor);
            ::close(abierto);
        }
    }
}

int concluir(int estado, flujo_descriptor& salida, std::ostream& out, std::ostream& err) {
    out.flush();
    if (salida.error() != 0) {
        err << "quizena-lib: cannot write to standard output: " << std::strerror(salida.error()) << "\n";
        estado = SALIDA_ERROR;
    }
    err.flush();
    return estado;
}

}  // namespace quizena
