// Intentionally empty until this layer has its first class.
