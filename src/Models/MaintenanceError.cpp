/*
 * Turns an error's case into the user's text by using the case as an index.
 */
#include "Models/MaintenanceError.h"

#include <array>

namespace nelm {

const char* MaintenanceError::what() const noexcept {
    // In the order of Case, one text for each: `changed` is 2 and picks the third. Static, so the
    // pointer stays valid after the exception is gone.
    static constexpr std::array messages{
        "Aquesta ubicació està protegida o no és compatible amb aquesta operació.",
        "No s’ha pogut llegir l’element. Comprova els permisos i torna a analitzar.",
        "L’element ha canviat des de l’anàlisi. Torna a analitzar abans de continuar.",
        "La revisió ha caducat o no correspon a aquesta anàlisi.",
        "L’aplicació està oberta. Tanca-la abans de continuar.",
        "No s’ha pogut enviar l’element a la Paperera. No s’intentarà eliminar-lo permanentment.",
        "L’operació requereix revisió manual a la Paperera. S’ha aturat la resta del lot.",
    };
    return messages[case_];
}

} // namespace nelm
