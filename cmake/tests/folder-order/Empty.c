// A source for the libraries of the folder order check; they are configured, never built.
