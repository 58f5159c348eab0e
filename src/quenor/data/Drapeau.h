#pragma once
// Sets a guard flag for a scope and puts its previous value back at the
// end, also on failure.
class Drapeau
{
public:
    explicit Drapeau(bool &flag) : m_flag(flag), m_avant(flag) { m_flag = true; }
    ~Drapeau() { m_flag = m_avant; }
    Drapeau(const Drapeau &) = delete;
    Drapeau &operator=(const Drapeau &) = delete;

private:
    bool &m_flag;
    bool m_avant;
};
