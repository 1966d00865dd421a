/*
 * Lets the host check and run a procedure of a compiled script through a handle. Accepts compares
 * type names ahead of time, typically when a procedure is bound, while Call checks the number of
 * values at each call and then hands over to the engine. The handle holds the engine weakly and
 * must obtain it anew for every call.
 */
#include "Classes/Scripting/ScriptProcMethod.h"

#include "Classes/Object/Exceptions.h"

bool TScriptProcMethod::Accepts(const QStringList& iParameterTypes) const {
    if (!fProc || fProc->fSignature.fResult)
        return false;
    const auto& parameters = fProc->fSignature.fParameters;
    if (parameters.size() != static_cast<size_t>(iParameterTypes.size()))
        return false;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const TScriptType& type = *parameters[i].fType;
        if (parameters[i].fByRef || type.IsAggregate())
            return false;
        const QString& wanted = iParameterTypes.at(static_cast<qsizetype>(i));
        // An interface is matched by its declared name, any other type by its description.
        const bool matches = type.fKind == TScriptTypeKind::tkInterface
                                 ? type.fName.compare(wanted, Qt::CaseInsensitive) == 0
                                 : type.Describe().compare(wanted, Qt::CaseInsensitive) == 0;
        if (!matches)
            return false;
    }
    return true;
}

TScriptValue TScriptProcMethod::Call(std::vector<TScriptValue> iArgs) const {
    // The strong pointer keeps the engine alive until the procedure has returned.
    const std::shared_ptr<TScriptEngine> engine = fEngine.lock();
    if (!fProc || !engine)
        throw Exception(QStringLiteral("The script procedure is not available"));
    // Only the count is compared, not the kinds of the values, so a caller settles those with
    // Accepts beforehand.
    if (iArgs.size() != fProc->fSignature.fParameters.size())
        throw Exception(QStringLiteral("The script procedure %1 takes %2 parameters, not %3")
                            .arg(fProc->fSignature.fName)
                            .arg(fProc->fSignature.fParameters.size())
                            .arg(iArgs.size()));
    for (const TScriptParameter& parameter : fProc->fSignature.fParameters) {
        if (parameter.fByRef || parameter.fType->IsAggregate())
            throw Exception(QStringLiteral("The script procedure %1 cannot be called by the program")
                                .arg(fProc->fSignature.fName));
    }
    return engine->Call(*fProc, std::move(iArgs));
}
